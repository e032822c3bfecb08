#pragma once

#include <QWidget>

#include "ui/dashboard/DashboardCards.h"
#include "ui/design/ColorScheme.h"

namespace corvella {

class DashboardLabel;
class PlainButton;

// The orange banner the bodies put first while Corvella lacks access to the
// windows (the Accessibility permission, or on X11 a running window manager):
// a raised hand, what is missing and why, and a button that asks for access
// (on X11: checks again).
class AccessibilityBannerView : public QWidget {
    Q_OBJECT

public:
    AccessibilityBannerView(AccessibilityBannerCallbacks callbacks, ColorScheme scheme, QWidget* parent = nullptr);

    // The banner shows no values.
    void setInputs(const AccessibilityBannerInputs&) { }
    void setColorScheme(ColorScheme scheme);

    PlainButton& enableButton() const { return *enableButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorScheme scheme_;
    PlainButton* symbol_;
    DashboardLabel* title_;
    DashboardLabel* detail_;
    PlainButton* enableButton_;
};

} // namespace corvella
