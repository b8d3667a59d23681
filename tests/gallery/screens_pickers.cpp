// The name lists, pictured in the main window where its menu opens them, and the pickers.
#include "gallery.h"

#include "core/context/context.h"
#include "core/windows/MDI_MAIN.h"
#include "screens/pickers/windows/NamePickerWindow.h"
#include "screens/pickers/windows/PersonListWindow.h"

#include <QAction>

namespace {

using namespace ta;
using namespace ta::screens::pickers;

// Opens a list through the main window's menu entry and pictures the whole frame.
QWidget* FromMenu(ui::Messages& m, QWidget& main, const char* control) {
    auto* frame = qobject_cast<core::windows::MDI_MAIN*>(&main);
    if (!frame) return nullptr;
    core::BuildAdoConnectionString();
    RegisterNameLists(*frame, m);
    frame->item(QString::fromLatin1(control))->trigger();
    return frame;
}

// The lists read through the read-only connection the start-up builds.
template <class Picker>
QWidget* Open(ui::Messages& m, QWidget& main) {
    core::BuildAdoConnectionString();
    return new Picker(m, &main);
}

const gallery::GalleryRegistration kPickerScreens{{
    {QStringLiteral("kisyu_list"),
     [](ui::Messages& m, QWidget& main) { return FromMenu(m, main, "M_KISYU"); }},
    {QStringLiteral("tyoukyousi_list"),
     [](ui::Messages& m, QWidget& main) { return FromMenu(m, main, "M_CYOUKYOUSI"); }},
    {QStringLiteral("kisyu_list2"), Open<kisyu_list2>},
    {QStringLiteral("tyoukyousi_list2"), Open<tyoukyousi_list2>},
    {QStringLiteral("titiuma_list"), Open<titiuma_list>},
    {QStringLiteral("hahauma_list"),
     [](ui::Messages& m, QWidget& main) -> QWidget* {
         auto* picker = static_cast<hahauma_list*>(Open<hahauma_list>(m, main));
         picker->選択ソート(QStringLiteral("ｱ"));
         return picker;
     }},
    {QStringLiteral("SANTI_LIST"), Open<SANTI_LIST>},
    {QStringLiteral("UMANUSI_list"), Open<UMANUSI_list>},
    {QStringLiteral("SEISANSYA_LIST"), Open<SEISANSYA_LIST>},
}};

}  // namespace
