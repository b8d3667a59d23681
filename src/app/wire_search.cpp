// The race search and its list: 出馬表検索 and its toolbar button.
#include "wiring.h"

#include "core/windows/MDI_MAIN.h"
#include "screens/search/windows/SYUTUBAHYOU_ITIRAN.h"

namespace {

const ta::app::Wiring kSearch{[](ta::core::windows::MDI_MAIN& main, ta::ui::Messages& messages) {
    main.setScreen(QStringLiteral("M_SYUTUBAHYOU"), [&messages, &main] {
        return ta::screens::search::MakeRaceSearch(main.children(), messages);
    });
}};

}  // namespace
