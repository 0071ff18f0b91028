// SPDX-License-Identifier: GPL-3.0-or-later
// The floor of the start-up timing: a bare window with exactly the content
// the editor shows when it asks for a save, and the same open dialog, up to
// the dialog's first show (shownreport.h). The window is the editor's own
// form (mainwindow.ui) without the editor's logic; its entries are ready
// (bareentries.h). What it does is what drawing that content needs: Qt's
// Chinese texts, the form's fonts with their stand-ins, the 11 px font on the
// window alone, the filled lists, one paint. The dialog is the editor's, under
// the editor's style, so that the two differ only by the editor's own work.

#include "bareentries.h"
#include "shownreport.h"
#include "ui/sizedicons.h"
#include "ui/translations.h"
#include "ui_mainwindow.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFileDialog>
#include <QTreeView>

namespace {

// The rows of a list as texts, with its headings: what the lists show, and
// no more.
class BareTable final : public QAbstractTableModel {
public:
    BareTable(QStringList headings, QList<QStringList> rows, QObject* parent)
        : QAbstractTableModel(parent)
        , m_headings(std::move(headings))
        , m_rows(std::move(rows))
    {
    }
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(m_headings.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return m_rows[index.row()].value(index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        return m_headings.value(section);
    }

private:
    QStringList m_headings;
    QList<QStringList> m_rows;
};

} // namespace

int main(int argc, char* argv[])
{
    shownreport::startClock();
    QApplication app(argc, argv);
    QApplication::setStyle(new SizedIconStyle);
    installQtTranslations(app);
    QFont::insertSubstitutions(QStringLiteral("Tahoma"), {QStringLiteral("DejaVu Sans"),
                                                          QStringLiteral("WenQuanYi Zen Hei")});
    QFont::insertSubstitutions(QStringLiteral("MV Boli"), {QStringLiteral("DejaVu Serif Condensed"),
                                                           QStringLiteral("DejaVu Serif")});
    QWidget window;
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    window.setFont(font);
    Ui::TForm1 form;
    form.setupUi(&window);
    window.setFixedSize(window.size());

    QStringList counts;
    for (int n = 1; n <= 99; ++n)
        counts << QString::number(n);
    form.cnum->addItems(counts);
    const QList<QStringList> rows = bareentries::catalogueRows();
    form.lvv2->setModel(new BareTable({QStringLiteral("物品总表(%1)").arg(rows.size()),
                                       QStringLiteral("说明"), QStringLiteral("类型")},
                                      rows, &window));
    form.lvv->setModel(new BareTable({QStringLiteral("拥有物品"), QStringLiteral("数量"),
                                      QStringLiteral("说明"), QStringLiteral("类型")},
                                     {}, &window));
    form.ListBox1->addItems(
        {QStringLiteral("12:00:00 - Qorvanev1.1简体存档修改，仅供测试..."),
         QStringLiteral("12:00:00 - 人物属性->双击编辑，物品->双击上表为添加物品,"
                        "替换物品或修改数量用中间的按键.")});
    form.cmequip->addItems(bareentries::gems());
    form.cmkind->addItems(bareentries::kinds());
    window.show();
    QCoreApplication::processEvents();

    shownreport::reportFirstDialog();
    QFileDialog::getOpenFileName(&window, QStringLiteral("打开一个Qorvane存档文件"), QString(),
                                 QStringLiteral("Qorvane存档文件(*.Sav)"));
    shownreport::fail("no open dialog");
}
