#pragma once
// While a window's build yields to the event loop, a second command of that window must not
// start (a click on 前 during a rebuild, a menu item under a wait window). The window holds
// one gate; every command enters it and returns at once when it is taken.
//
//   const auto pass = m_gate.enter();
//   if (!pass) return;

#include <optional>

namespace ta::core {

class CommandGate {
public:
    class Pass {
    public:
        explicit Pass(CommandGate& gate) : m_gate(&gate) { m_gate->m_taken = true; }
        Pass(Pass&& other) noexcept : m_gate(other.m_gate) { other.m_gate = nullptr; }
        Pass& operator=(Pass&&) = delete;
        Pass(const Pass&) = delete;
        ~Pass() {
            if (m_gate) m_gate->m_taken = false;
        }

    private:
        CommandGate* m_gate;
    };

    // A pass while no command runs; none while one does.
    std::optional<Pass> enter() {
        if (m_taken) return std::nullopt;
        return std::optional<Pass>(std::in_place, *this);
    }
    bool busy() const { return m_taken; }

private:
    bool m_taken = false;
};

}  // namespace ta::core
