#pragma once

#include <QAbstractButton>

#include <string>

#include "ui/design/ColorScheme.h"

namespace corvella {

// One app of the setup step, as a plain-style button: its icon, its name on
// one line and a check mark at the right edge, on a rounded fill. Enabled
// apps are tinted with their accent; the others are dimmed and grey.
class OnboardingAppRow : public QAbstractButton {
    Q_OBJECT

public:
    static constexpr double appIconSize = 18;
    static constexpr double horizontalPadding = 9;
    static constexpr double verticalPadding = 6.5;
    static constexpr double spacing = 8;
    static constexpr double cornerRadius = 8;

    // The name is the button's text, shown verbatim.
    OnboardingAppRow(std::string bundleID, const QString& name, bool isEnabled, ColorScheme scheme,
                     QWidget* parent = nullptr);

    const std::string& bundleID() const { return bundleID_; }
    bool isEnabledApp() const { return isEnabled_; }
    void setEnabledApp(bool isEnabled);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Look {
        QColor fill;
        QColor outline;
        QColor mark;
        double iconOpacity;
    };
    static Look look(const std::string& bundleID, bool isEnabled, ColorScheme scheme);
    QFont nameFont() const;

    std::string bundleID_;
    bool isEnabled_;
    ColorScheme scheme_;
};

} // namespace corvella
