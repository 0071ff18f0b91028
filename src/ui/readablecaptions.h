// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <vector>

class QLabel;
class QWidget;

namespace readablecaptions {

// The least contrast of a text against its background that WCAG asks for.
inline constexpr double LeastContrast = 4.5;

// WCAG's relative luminance of an sRGB colour, 0 for black to 1 for white.
double relativeLuminance(const QColor& colour);
// WCAG's contrast ratio of two colours, 1 to 21, whichever is the lighter.
double contrastRatio(const QColor& a, const QColor& b);
// The declared colour where it reads on `background` or the background is
// light; on a dark background where it does not, the same hue lightened as
// little as reaches the least contrast (white, where nothing of that hue does).
QColor readableOn(const QColor& declared, const QColor& background);

} // namespace readablecaptions

// The window's captions that their style sheets colour keep that colour
// while it reads on the window's background, and are lightened on a dark
// one; again whenever the window's palette changes, the desktop's included.
class ReadableCaptions : public QObject {
    Q_OBJECT

public:
    ReadableCaptions(QWidget* window, const std::vector<QLabel*>& captions);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void recolour();

    struct Caption {
        QLabel* label;
        QString declaredSheet;
        QColor declared;
    };
    QWidget* m_window;
    std::vector<Caption> m_captions;
};
