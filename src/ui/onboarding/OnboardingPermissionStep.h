#pragma once

#include <QWidget>

#include <functional>

#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

class BentoGlassCard;
class OnboardingSymbolView;
class PlainButton;

// The Accessibility permission step: why the permission is needed, whether
// it is granted, and while it is not, a button that asks for it and one that
// relaunches the program. setTrusted switches between the two looks at once.
class OnboardingPermissionStep : public QWidget {
    Q_OBJECT

public:
    OnboardingPermissionStep(bool isTrusted, std::function<void()> onOpenSettings, std::function<void()> onRelaunch,
                             ColorScheme scheme, QWidget* parent = nullptr);

    bool isTrusted() const { return isTrusted_; }
    void setTrusted(bool isTrusted);

    static QString statusTitle(bool isTrusted);
    static QString statusDetail(bool isTrusted);
    // Emerald when granted, amber while waiting.
    static QColor accent(bool isTrusted);
    static const char* statusSymbol(bool isTrusted);

private:
    QWidget* makeStatusCard();
    QWidget* makeStatusRow();
    QWidget* makePrivacyNote() const;
    void showTrust();

    bool isTrusted_;
    ColorScheme scheme_;
    BentoGlassCard* card_ = nullptr;
    OnboardingSymbolView* badge_ = nullptr;
    QLabel* statusTitle_ = nullptr;
    QLabel* statusDetail_ = nullptr;
    PlainButton* openSettings_ = nullptr;
    PlainButton* relaunch_ = nullptr;
};

} // namespace corvella
