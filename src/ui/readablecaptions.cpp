// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/readablecaptions.h"

#include <QEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace readablecaptions {

namespace {

// WCAG's sRGB channel to linear light.
double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// A background is dark where white reads better on it than black.
bool isDark(const QColor& background)
{
    return contrastRatio(background, Qt::white) > contrastRatio(background, Qt::black);
}

// Halvings of the lightness step: far finer than the 256 steps of a channel.
constexpr int LightnessSearchSteps = 16;

} // namespace

double relativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor readableOn(const QColor& declared, const QColor& background)
{
    if (contrastRatio(declared, background) >= LeastContrast || !isDark(background))
        return declared;
    const QColor hsl = declared.toHsl();
    // In the 8-bit channels a style sheet gives the colour in.
    const auto lightened = [&hsl](double lightness) {
        return QColor(
            QColor::fromHslF(hsl.hslHueF(), hsl.hslSaturationF(), float(lightness)).rgb());
    };
    if (contrastRatio(lightened(1.0), background) < LeastContrast)
        return lightened(1.0);
    // The least lightness that reads, as the channels round it: on a dark
    // background the contrast grows with the lightness.
    double low = hsl.lightnessF();
    double high = 1.0;
    for (int i = 0; i < LightnessSearchSteps; ++i) {
        const double middle = (low + high) / 2;
        if (contrastRatio(lightened(middle), background) >= LeastContrast)
            high = middle;
        else
            low = middle;
    }
    return lightened(high);
}

} // namespace readablecaptions

ReadableCaptions::ReadableCaptions(QWidget* window, const std::vector<QLabel*>& captions)
    : QObject(window)
    , m_window(window)
{
    for (QLabel* label : captions) {
        // The style sheet's colour, as the polished label has taken it.
        label->ensurePolished();
        m_captions.push_back(
            {label, label->styleSheet(), label->palette().color(label->foregroundRole())});
    }
    recolour();
    window->installEventFilter(this);
}

// An application palette reaches the window as its own palette change once
// the window has taken it.
bool ReadableCaptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window && event->type() == QEvent::PaletteChange)
        recolour();
    return QObject::eventFilter(watched, event);
}

void ReadableCaptions::recolour()
{
    const QColor background = m_window->palette().color(m_window->backgroundRole());
    for (const Caption& caption : m_captions) {
        const QColor colour = readablecaptions::readableOn(caption.declared, background);
        // A later colour in a style sheet overrides the earlier one.
        const QString sheet =
            colour == caption.declared
                ? caption.declaredSheet
                : caption.declaredSheet + QStringLiteral(" color: %1;").arg(colour.name());
        if (caption.label->styleSheet() != sheet)
            caption.label->setStyleSheet(sheet);
    }
}
