#pragma once

#include <QWidget>

namespace ta::core::windows {

// The wait window of every operation that takes a moment; only its caller closes it.
class sibaraku2 : public QWidget {
    Q_OBJECT
public:
    explicit sibaraku2(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace ta::core::windows
