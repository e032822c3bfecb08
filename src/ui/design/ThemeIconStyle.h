#pragma once

#include <QProxyStyle>

namespace corvella {

// The application's style with its standard icons (those of the file
// dialog's buttons and lists, message boxes and the like) taken from the
// desktop's icon theme through our own lookup, under their freedesktop
// names, on the main thread. An icon the theme lacks, and any icon asked for
// on another thread, is the base style's built-in one.
class ThemeIconStyle final : public QProxyStyle {
    Q_OBJECT

public:
    // Wraps the style of that key ("fusion").
    explicit ThemeIconStyle(const QString& baseStyleKey);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

} // namespace corvella
