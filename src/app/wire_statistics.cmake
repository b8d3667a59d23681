list(APPEND TA_APP_LIBS ta_statistics_windows)
