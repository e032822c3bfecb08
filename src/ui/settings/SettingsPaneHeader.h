#pragma once

#include <QString>
#include <QWidget>

#include "ui/design/ColorScheme.h"

class QLabel;

namespace corvella {

// The title block at the top of every settings pane: the title over a
// subtitle that wraps onto as many lines as it needs.
class SettingsPaneHeader : public QWidget {
    Q_OBJECT

public:
    SettingsPaneHeader(const QString& title, const QString& subtitle, ColorScheme scheme, QWidget* parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    QLabel* title_;
    QLabel* subtitle_;
};

} // namespace corvella
