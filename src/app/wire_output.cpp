// The output screen: 出力画面(&O) and its toolbar button.
#include "wiring.h"

#include "core/context/context.h"
#include "core/windows/MDI_MAIN.h"
#include "output/print/windows/y_print.h"

namespace {

const ta::app::Wiring kOutput{[](ta::core::windows::MDI_MAIN& main, ta::ui::Messages& messages) {
    main.setScreen(QStringLiteral("M_OUT"), [&messages] {
        return new ta::output::y_print(messages, *ta::core::SystemDb, *ta::core::RaceDb);
    });
}};

}  // namespace
