// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Icons whose pictures are decoded one size at a time, when a size is drawn,
// instead of every size at once when the icon is made.

#include <QIcon>
#include <QList>
#include <QProxyStyle>
#include <QSize>
#include <QString>

struct IconPicture {
    QString file;
    QSize size;
    QIcon::State state = QIcon::Off;
};

// An icon made of pictures in files, each decoded the first time it is the
// best fit for a size asked; it draws as the same pictures added with
// QIcon::addFile would.
QIcon sizedIcon(const QList<IconPicture>& pictures);

// Hands out Qt's own standard icons as sized icons, so that a file dialog
// decodes only the sizes it draws. Where the base style would draw other
// pictures (an icon theme, a native style, right to left), its own icons are
// handed out unchanged.
class SizedIconStyle final : public QProxyStyle {
public:
    // The base style is made at once: the file dialog's worker thread asks for icons too.
    explicit SizedIconStyle(QStyle* base = nullptr)
        : QProxyStyle(base)
    {
        baseStyle();
    }
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // The pictures the base style would use for the icon; none when they are not known.
    QList<IconPicture> picturesOf(StandardPixmap icon, const QStyleOption* option) const;
};
