// The horse, jockey and trainer windows in the gallery, for people of the generated month.
#include "gallery.h"

#include "core/context/context.h"
#include "core/state/state.h"

#include <QTabWidget>
#include "screens/profiles/windows/PersonWindow.h"
#include "screens/profiles/windows/umajyouhou.h"

namespace {

using namespace ta;

// The busiest person of a column of 競走成績, as of the last race day, over three months.
screens::profiles::PersonKey Busiest(const char* sql) {
    core::BuildAdoConnectionString();
    db::Database& db = *core::RaceDb;
    const QVariant code = db.scalar(QString::fromUtf8(sql));
    const QVariant date = db.scalar(QStringLiteral("SELECT MAX(日付) FROM 競走成績"));
    return {code.toInt(), date.toInt(), 3};
}

// The busiest jockey's window on one of its tabs.
QWidget* BusiestJockey(ui::Messages& m, QWidget& main, int tab) {
    const auto key = Busiest(
        "SELECT 騎手コード FROM 競走成績 WHERE 騎手コード <> 0 GROUP BY 騎手コード "
        "ORDER BY COUNT(*) DESC LIMIT 1");
    auto* window = new screens::profiles::KISYUGAMEN(m, key, &main);
    window->setWindowFlag(Qt::Window);
    window->tabs()->setCurrentIndex(tab);
    return window;
}

// The horse with the most runs of the month, as of the last race day, on one of its tabs.
QWidget* BusyHorse(ui::Messages& m, QWidget& main, int tab) {
    core::BuildAdoConnectionString();
    db::Database& db = *core::RaceDb;
    const QVariant horse = db.scalar(QStringLiteral(
        "SELECT 馬コード FROM 競走成績 GROUP BY 馬コード ORDER BY COUNT(*) DESC LIMIT 1"));
    const QVariant date = db.scalar(QStringLiteral("SELECT MAX(日付) FROM 競走成績"));
    core::CurrentHorseCode = horse.toInt();
    core::CurrentRaceDate = date.toInt();
    auto* window = new screens::profiles::umajyouhou(m, &main);
    window->setWindowFlag(Qt::Window);
    window->TAB1()->setCurrentIndex(tab);
    return window;
}

const gallery::GalleryRegistration kProfileScreens{{
    {QStringLiteral("umajyouhou"),
     [](ui::Messages& m, QWidget& main) -> QWidget* { return BusyHorse(m, main, 0); }},
    {QStringLiteral("umajyouhou_stats"),
     [](ui::Messages& m, QWidget& main) -> QWidget* { return BusyHorse(m, main, 1); }},
    {QStringLiteral("KISYUGAMEN"),
     [](ui::Messages& m, QWidget& main) -> QWidget* { return BusiestJockey(m, main, 0); }},
    {QStringLiteral("KISYUGAMEN_stats"),
     [](ui::Messages& m, QWidget& main) -> QWidget* { return BusiestJockey(m, main, 1); }},
    {QStringLiteral("tyoukyousi"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         const auto key = Busiest(
             "SELECT 調教師コード FROM 競走成績 WHERE 調教師コード <> 0 GROUP BY 調教師コード "
             "ORDER BY COUNT(*) DESC LIMIT 1");
         auto* window = new screens::profiles::tyoukyousi(m, key, &main);
         window->setWindowFlag(Qt::Window);
         return window;
     }},
}};

}  // namespace
