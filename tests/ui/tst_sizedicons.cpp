// SPDX-License-Identifier: GPL-3.0-or-later
// The sized icons draw exactly what Qt's own icons from the same pictures draw.

#include "ui/sizedicons.h"

#include <QApplication>
#include <QFileDialog>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// Draws icons made by the sized icon style and by sizedIcon, and the same icons made by Qt, and
// requires equal pixels. compareDrawn is the shared check: it asks both icons for many sizes,
// modes and states and compares what picture renders. Two tests use picturesOf instead, to pin
// where the style has no pictures of its own. The last one compares grabs of a whole file dialog,
// switching the application's style between them. The metatype lets a test table hold the icon's
// enum.
Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

// The ratio of 1.0 keeps the screen's scale out of the result, and the common format is needed
// because QImage's == calls images of different formats different.
QImage picture(const QIcon& icon, int size, QIcon::Mode mode, QIcon::State state)
{
    return icon.pixmap(QSize(size, size), 1.0, mode, state)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Compares every size, mode and state a view or a button may ask for.
void compareDrawn(const QIcon& sized, const QIcon& plain)
{
    for (const QIcon::State state : {QIcon::Off, QIcon::On}) {
        // A failed check returns from this helper only, not from the test that called it, so
        // callers make this their last step.
        QCOMPARE(sized.availableSizes(QIcon::Normal, state),
                 plain.availableSizes(QIcon::Normal, state));
        for (const QIcon::Mode mode :
             {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            // For the pictures of 16 to 256 used below, 8 lies under the smallest, while 20, 40
            // and 200 fall between two of them and need scaling.
            for (const int size : {8, 16, 20, 24, 32, 40, 64, 128, 200}) {
                // QVERIFY2 prints no values, so the message carries the case: the first is "size 8
                // mode 0 state 1", as QIcon::Off is 1.
                const QString where = QStringLiteral("size %1 mode %2 state %3")
                                          .arg(size)
                                          .arg(int(mode))
                                          .arg(int(state));
                QVERIFY2(sized.actualSize(QSize(size, size), mode, state) ==
                             plain.actualSize(QSize(size, size), mode, state),
                         qPrintable(where));
                QVERIFY2(picture(sized, size, mode, state) == picture(plain, size, mode, state),
                         qPrintable(where));
            }
        }
    }
}

} // namespace

class TestSizedIcons : public QObject {
    Q_OBJECT

private slots:
    void standardIconsDrawAsTheBaseStyles_data();
    void standardIconsDrawAsTheBaseStyles();
    void otherIconsAreTheBaseStyles();
    void rightToLeftKeepsTheBaseStylesIcons();
    void iconFromPicturesDrawsAsAddedFiles();
    void fileDialogLooksTheSame();
};

void TestSizedIcons::standardIconsDrawAsTheBaseStyles_data()
{
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::newRow("directory") << QStyle::SP_DirIcon;
    QTest::newRow("home") << QStyle::SP_DirHomeIcon;
    QTest::newRow("file") << QStyle::SP_FileIcon;
    QTest::newRow("file link") << QStyle::SP_FileLinkIcon;
    QTest::newRow("to parent") << QStyle::SP_FileDialogToParent;
    QTest::newRow("new folder") << QStyle::SP_FileDialogNewFolder;
    QTest::newRow("detailed view") << QStyle::SP_FileDialogDetailedView;
    QTest::newRow("list view") << QStyle::SP_FileDialogListView;
    QTest::newRow("back") << QStyle::SP_ArrowBack;
    QTest::newRow("forward") << QStyle::SP_ArrowForward;
}

void TestSizedIcons::standardIconsDrawAsTheBaseStyles()
{
    QFETCH(QStyle::StandardPixmap, icon);
    SizedIconStyle sized(QStyleFactory::create(QStringLiteral("fusion")));
    // The factory hands over ownership, so this style needs an owner here.
    std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("fusion")));
    // Without pictures for the icon, the comparison below could pass without testing any sized
    // drawing.
    QVERIFY(!sized.picturesOf(icon, nullptr).isEmpty());
    compareDrawn(sized.standardIcon(icon), plain->standardIcon(icon));
}

void TestSizedIcons::otherIconsAreTheBaseStyles()
{
    SizedIconStyle sized(QStyleFactory::create(QStringLiteral("fusion")));
    QVERIFY(sized.picturesOf(QStyle::SP_MessageBoxCritical, nullptr).isEmpty());
    QVERIFY(sized.picturesOf(QStyle::SP_DriveHDIcon, nullptr).isEmpty());
    // The base style matters, not the icon alone: SP_DirIcon has pictures over fusion, as the
    // table above requires, but none over windows.
    SizedIconStyle windows(QStyleFactory::create(QStringLiteral("windows")));
    QVERIFY(windows.picturesOf(QStyle::SP_DirIcon, nullptr).isEmpty());
}

void TestSizedIcons::rightToLeftKeepsTheBaseStylesIcons()
{
    SizedIconStyle sized(QStyleFactory::create(QStringLiteral("fusion")));
    QStyleOption option;
    option.direction = Qt::RightToLeft;
    QVERIFY(sized.picturesOf(QStyle::SP_ArrowBack, &option).isEmpty());
    // The same icon has three pictures once the direction is turned back, so the empty list above
    // comes from the direction alone.
    option.direction = Qt::LeftToRight;
    QCOMPARE(sized.picturesOf(QStyle::SP_ArrowBack, &option).size(), 3);
}

void TestSizedIcons::iconFromPicturesDrawsAsAddedFiles()
{
    QList<IconPicture> pictures;
    QIcon plain;
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icons/qorvane-%1.png").arg(size);
        // Both icons get the same files in the same order with the same nominal sizes, so only the
        // way of drawing can differ.
        pictures.append({file, QSize(size, size)});
        plain.addFile(file, QSize(size, size));
    }
    compareDrawn(sizedIcon(pictures), plain);
}

// The open dialog, drawn under the plain and under the sized style.
void TestSizedIcons::fileDialogLooksTheSame()
{
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("saves"));
    QFile(folder.filePath(QStringLiteral("S01.Sav"))).open(QIODevice::WriteOnly);
    // The file name's box has the focus: its cursor must not blink between
    // one picture and the next.
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0);
    const auto drawn = [&folder](QStyle* style) {
        QApplication::setStyle(style);
        QFileDialog dialog(nullptr, QStringLiteral("打开一个Qorvane存档文件"), folder.path(),
                           QStringLiteral("Qorvane存档文件(*.Sav)"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        // The folder is read and its icons fetched on a worker thread: wait
        // until the picture has stood still for a while, which on a busy
        // machine (Wine above all) takes more than two looks in a row.
        QImage current = dialog.grab().toImage();
        for (int still = 0, i = 0; still < 5 && i < 100; ++i) {
            QTest::qWait(50);
            const QImage next = dialog.grab().toImage();
            still = next == current ? still + 1 : 0;
            current = next;
        }
        return current;
    };
    // On a busy machine the first dialog of a run can come up with its back
    // button enabled, a step in its history; a throwaway one comes first.
    drawn(QStyleFactory::create(QStringLiteral("fusion")));
    const QImage plain = drawn(QStyleFactory::create(QStringLiteral("fusion")));
    const QImage sized = drawn(new SizedIconStyle(QStyleFactory::create(QStringLiteral("fusion"))));
    QApplication::setCursorFlashTime(flashTime);
    QVERIFY(!plain.isNull());
    QVERIFY(plain == sized);
}

QTEST_MAIN(TestSizedIcons)
#include "tst_sizedicons.moc"
