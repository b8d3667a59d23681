#pragma once
// The database of the horse search tests: the code tables and the horses a to h of the
// shared fixture, on a context opened with the real schema.

#include "core_data.h"
#include "search_horses.h"

#include "core/context/context.h"
#include "platform/db/snapshot.h"
#include "screens/search/horse_list.h"

#include <gtest/gtest.h>

namespace ta::screens::search {

class HorseDb : public testing::Test {
protected:
    void SetUp() override { test::search::AddHorseFixture(); }
    // The letters of the listed horses, in list order.
    static QString Letters(const db::Snapshot& rows) {
        const int code = int(HorseListColumns().indexOf(QStringLiteral("馬コード")));
        QString letters;
        for (int i = 0; i < rows.recordCount(); ++i)
            letters += test::search::LetterOf(rows.at(i, code).toInt());
        return letters;
    }
    std::shared_ptr<db::Database> Connect() { return core::AdoConnectionString.open(); }

    test::OpenedContext m_context;
    bool m_built = (core::BuildAdoConnectionString(), true);
};

}  // namespace ta::screens::search
