// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/sizedicons.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

// Delays decoding an icon's picture files until a size is asked for. The engine compares the
// recorded sizes to pick the best fit, loads that file into an inner QIcon, and lets this icon
// produce the pixmap. The style at the end builds such icons for the standard pictures it knows,
// and falls back to the base style whenever its list of pictures comes back empty.
int area(QSize size)
{
    return size.width() * size.height();
}

// Qt's own choice between two pictures: the smaller of those that cover the
// size asked, or else the larger.
bool fitsBetter(QSize candidate, QSize current, QSize wanted)
{
    const bool candidateCovers = area(candidate) >= area(wanted);
    // When just one of the two covers the size, that one wins. For 24x24, 32 beats 16 here, and
    // the next line prefers 32 to 128; for 200x200 none covers, so 128 wins. Equal areas keep the
    // current picture.
    if (candidateCovers != (area(current) >= area(wanted)))
        return candidateCovers;
    return candidateCovers ? area(candidate) < area(current) : area(candidate) > area(current);
}

class SizedIconEngine final : public QIconEngine {
public:
    explicit SizedIconEngine(QList<IconPicture> pictures)
        : m_pictures(std::move(pictures))
        , m_decoded(m_pictures.size(), false)
    {
    }

    // The copy takes the flags and the decoded icon together, so it need not load again what is
    // already decoded.
    QIconEngine* clone() const override { return new SizedIconEngine(*this); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        QList<QSize> sizes;
        // Pictures are registered for the normal mode only, and unlike bestFit this list does not
        // borrow from the other state.
        if (mode != QIcon::Normal)
            return sizes;
        for (const IconPicture& picture : std::as_const(m_pictures))
            if (picture.state == state)
                sizes << picture.size;
        return sizes;
    }

    // The fitting picture's size, shrunk to fit the size asked.
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const qsizetype best = bestFit(size, state);
        if (best < 0)
            return {};
        Q_UNUSED(mode);
        QSize actual = m_pictures[best].size;
        // Pictures are shrunk but not enlarged: a 32x32 one asked for at 24x24 reports 24x24,
        // while a 128x128 one asked for at 200x200 stays 128x128.
        if (actual.width() > size.width() || actual.height() > size.height())
            actual.scale(size, Qt::KeepAspectRatio);
        return actual;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // Must come first, as the inner icon can choose only among pictures already added to it.
        // The size is in device pixels already, hence the ratio of 1.0 below.
        decodeFor(size);
        return m_decodedIcon.pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // On a screen with ratio 2, a 16x16 rectangle asks for 32x32 pixels and draws them into
        // the same rectangle, keeping the detail.
        const qreal ratio = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, pixmap(rect.size() * ratio, mode, state));
    }

private:
    // The picture Qt would draw for the size; a state without pictures
    // borrows the other's.
    qsizetype bestFit(const QSize& size, QIcon::State state) const
    {
        qsizetype best = -1;
        // The asked state is searched in full before the other one, so a poorer fit in the right
        // state beats a better one in the wrong state.
        for (const QIcon::State wanted : {state, state == QIcon::On ? QIcon::Off : QIcon::On}) {
            for (qsizetype i = 0; i < m_pictures.size(); ++i) {
                if (m_pictures[i].state != wanted)
                    continue;
                if (best < 0 || fitsBetter(m_pictures[i].size, m_pictures[best].size, size))
                    best = i;
            }
            if (best >= 0)
                return best;
        }
        // Reached only with an empty picture list, so -1 means there is nothing to draw.
        return best;
    }

    // Decodes, for both states, the picture that fits the size, so that the
    // decoded ones hold whatever the full set would choose.
    void decodeFor(const QSize& size)
    {
        for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
            const qsizetype best = bestFit(size, state);
            // Both states can land on the same picture through borrowing; the flag keeps it from
            // being added twice.
            if (best < 0 || m_decoded[best])
                continue;
            m_decoded[best] = true;
            const IconPicture& picture = m_pictures[best];
            // Filed under the picture's own state, not the one asked for, so the inner icon does
            // the borrowing itself.
            m_decodedIcon.addPixmap(QPixmap(picture.file), QIcon::Normal, picture.state);
        }
    }

    QList<IconPicture> m_pictures;
    // Parallel to m_pictures: entry i tells whether picture i has been handed to m_decodedIcon.
    QList<bool> m_decoded;
    QIcon m_decodedIcon;
};

// Qt's standard pictures, as its own styles compose the icons from them.
struct StandardPictures {
    QStyle::StandardPixmap icon;
    const char* off;
    const char* on; // the picture of the open state, if any
};

// Icons not listed here get no pictures from picturesOf and so come from the base style.
constexpr StandardPictures StandardIcons[] = {
    {QStyle::SP_DirIcon, "dirclosed", "diropen"},
    {QStyle::SP_DirHomeIcon, "dirclosed", "diropen"},
    {QStyle::SP_FileIcon, "file", nullptr},
    {QStyle::SP_FileLinkIcon, "filelink", nullptr},
    {QStyle::SP_FileDialogToParent, "up", nullptr},
    {QStyle::SP_FileDialogNewFolder, "newdirectory", nullptr},
    {QStyle::SP_FileDialogDetailedView, "viewdetailed", nullptr},
    {QStyle::SP_FileDialogListView, "viewlist", nullptr},
    {QStyle::SP_ArrowBack, "left", nullptr},
    {QStyle::SP_ArrowForward, "right", nullptr},
};
constexpr int StandardSizes[] = {16, 32, 128};

QString standardFile(const char* name, int size)
{
    return QStringLiteral(":/qt-project.org/styles/commonstyle/images/%1-%2.png")
        .arg(QLatin1String(name))
        .arg(size);
}

} // namespace

QIcon sizedIcon(const QList<IconPicture>& pictures)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new SizedIconEngine(pictures));
}

QList<IconPicture> SizedIconStyle::picturesOf(StandardPixmap icon, const QStyleOption* option) const
{
    // Without an option, the application's layout direction decides.
    const bool rightToLeft =
        option ? option->direction == Qt::RightToLeft : QGuiApplication::isRightToLeft();
    const bool themed = QGuiApplication::desktopSettingsAware() && !QIcon::themeName().isEmpty();
    if (rightToLeft || themed ||
        baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        return {};
    for (const StandardPictures& standard : StandardIcons) {
        if (standard.icon != icon)
            continue;
        QList<IconPicture> pictures;
        // A folder icon yields six pictures, three per state; one without an open picture yields
        // three.
        for (const auto& [name, state] :
             {std::pair{standard.off, QIcon::Off}, std::pair{standard.on, QIcon::On}}) {
            if (!name)
                continue;
            for (const int size : StandardSizes) {
                const QString file = standardFile(name, size);
                // One missing file gives up the whole icon, so the base style draws it rather than
                // an incomplete set.
                if (!QFile::exists(file))
                    return {};
                pictures.append({file, QSize(size, size), state});
            }
        }
        return pictures;
    }
    return {};
}

QIcon SizedIconStyle::standardIcon(StandardPixmap icon, const QStyleOption* option,
                                   const QWidget* widget) const
{
    const QList<IconPicture> pictures = picturesOf(icon, option);
    if (pictures.isEmpty())
        return QProxyStyle::standardIcon(icon, option, widget);
    return sizedIcon(pictures);
}
