#pragma once
// ApplyTimeFileFlags: TIMEFILE.DDD of the data folder, races to be timed again. Records of
// 12 bytes, raw: the race date as a little-endian IEEE double holding yyyymmdd, the
// racecourse code and the race number as bytes, two bytes unused. Every listed race found
// in 出馬表 gets 更新フラグ 55; a race not there is passed over without a message.
//
// A missing file is an empty one (the driver looks only for "Time.DAT"); an incomplete
// record at the end, and a date that is no whole yyyymmdd number, are passed over.
//
// The driver runs it as its re-timing reader: registry.setRetimingReader(ApplyTimeFileFlags),
// with context.path the file in the data folder.

#include "import/reader.h"

#include <QByteArray>
#include <cstdint>
#include <optional>

namespace ta::import {

inline constexpr int kTimeFileRecordLength = 12;

struct TimeFileRace {
    int32_t date;
    uint8_t venue;
    uint8_t raceNo;
};

// The race of one complete record; nullopt when its date is no usable number.
std::optional<TimeFileRace> DecodeTimeFileRecord(const QByteArray& record);

ReadResult ApplyTimeFileFlags(const ReaderContext& context);

}  // namespace ta::import
