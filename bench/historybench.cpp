// SPDX-License-Identifier: GPL-3.0-or-later
// The commands that change the document through its history, each the
// window's whole command, against a floor that makes the same changes with
// the least code on a window like the editor's:
//   take-all   the comparison's "take all" and the undo after it / the same
//              values pushed as one step (the parts the take made once),
//              the log's lines added in one insertion, the same undo
//   reopen     a reopen that redoes the unsaved edits / a read of the save as
//              an open reads it (a new history, every view shown once), the
//              same entries set as one step each of a history of its own,
//              the log's lines added in one insertion
//   bulk       every entry's count set from the inventory's menu and the
//              undo after it / the same parts pushed as one step, the log's
//              lines added in one insertion, the same undo
//   compare    the comparison opened (from hidden) on another save, as the backups window
//              asks / a read of that save, its differences, and a window
//              laid out as the comparison's whose list takes them at once:
//              its model's rows made anew, the groups spanned and expanded,
//              the first difference chosen, the labels and buttons set
//   undo+redo  one undo and one redo from the keys / the step reverted and
//              applied on the document, each told to the views once and
//              logged in one insertion, the history left as it is
// The log is emptied before each, in work and floor alike.

#include "historybench.h"

#include "editing/bulk.h"
#include "editing/inventory.h"
#include "ratios.h"
#include "savebuilder.h"
#include "savefile/saveloader.h"
#include "saveformat/savelayout.h"
#include "ui/backups/backupswindow.h"
#include "ui/backups/backuptexts.h"
#include "ui/backups/differencemodel.h"
#include "ui/dialogs.h"
#include "ui/files/reports.h"
#include "ui/files/savecommands.h"
#include "ui/log/messagelog.h"
#include "ui/mainwindow.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QUndoStack>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// An edit made once, pushed again by the floors: the step holds the very
// parts, so the views name and tick the rows as after the editor's step.
class Again final : public editing::Edit {
public:
    explicit Again(const editing::Edit& edit)
        : m_edit(edit)
    {
    }
    void apply(SaveDocument& document) const override { m_edit.apply(document); }
    void revert(SaveDocument& document) const override { m_edit.revert(document); }
    QString text() const override { return m_edit.text(); }
    editing::Replay remadeFor(const SaveDocument&, const editing::ReplayContext&) const override
    {
        return editing::Skipped{};
    }
    std::vector<const editing::Edit*> changes() const override { return m_edit.changes(); }
    std::optional<values::ValuePlace> valuePlace() const override { return m_edit.valuePlace(); }

private:
    const editing::Edit& m_edit;
};

// One entry set, as one step of the floor's own history.
class SetEntry final : public QUndoCommand {
public:
    SetEntry(SaveDocument& document, int k, bagslot after)
        : m_document(document)
        , m_k(std::size_t(k))
        , m_before(document.bag[m_k])
        , m_after(after)
    {
    }
    void redo() override { m_document.bag[m_k] = m_after; }
    void undo() override { m_document.bag[m_k] = m_before; }

private:
    SaveDocument& m_document;
    std::size_t m_k;
    bagslot m_before;
    bagslot m_after;
};

// The log's lines in one insertion, as the log shows them: the time, the
// tooltip of a line too long for it, the last line chosen.
void addAtOnce(QListWidget* log, const QStringList& texts)
{
    const QString prefix = messagelog::line(QString(), QTime::currentTime());
    QStringList lines;
    lines.reserve(texts.size());
    for (const QString& text : texts)
        lines << prefix + text;
    const int first = log->count();
    log->addItems(lines);
    const QFontMetrics metrics = log->fontMetrics();
    const int width = log->viewport()->width();
    for (int row = first; row < log->count(); ++row)
        if (QListWidgetItem* item = log->item(row); metrics.horizontalAdvance(item->text()) > width)
            item->setToolTip(item->text());
    log->setCurrentRow(log->count() - 1);
}

// The save of the rows: five characters, money, affections and `entries`
// entries, the first of them catalogued items, the rest ids the catalogue
// lacks; `shift` moves every value, and the counts of the first `recounted`
// entries, for a save to compare with.
savebuilder::SaveImage benchSave(const Catalogue& catalogue, int entries, int shift = 0,
                                 int recounted = 0)
{
    using namespace savelayout;
    savebuilder::SaveImage image(900000);
    std::vector<savebuilder::Character> characters(MostCharacters);
    for (savebuilder::Character& c : characters) {
        c.hp += shift;
        c.mp += shift;
        for (int32_t& a : c.attr)
            a += shift;
        c.points += shift;
    }
    image.characters(savebuilder::TypicalFirstBlock, characters);
    const int32_t m = savebuilder::typicalMarker(MostCharacters);
    image.marker(m, 1000 + shift, 50 + shift);
    for (int k = 0; k < AffectionRecordCount; ++k)
        image.record(m, k, AffectionFirstId + k, 10 * k);
    std::vector<int32_t> ids;
    for (const itemtype2& item : catalogue.itemlist)
        if (int(ids.size()) < entries && std::find(ids.begin(), ids.end(), item.id) == ids.end())
            ids.push_back(item.id);
    for (int32_t id = 90000; int(ids.size()) < entries; ++id)
        ids.push_back(id);
    std::vector<bagslot> list;
    for (int i = 0; i < entries; ++i)
        list.push_back({ids[std::size_t(i)], 1 + i % 9 + (i < recounted ? 10 : 0)});
    image.items(m, AffectionRecordCount, list);
    return image;
}

struct Window {
    UnansweredDialogs dialogs;
    TForm1 form{dialogs};
    QListWidget* log = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;

    explicit Window(const QString& path)
    {
        form.start();
        form.saveCommands().openSave(path);
        log = form.findChild<QListWidget*>(QStringLiteral("ListBox1"));
        const QList<QAction*> actions = form.actions();
        for (qsizetype i = 0; i + 1 < actions.size(); ++i)
            if (actions[i]->shortcuts() == QKeySequence::keyBindings(QKeySequence::Undo)) {
                undo = actions[i];
                redo = actions[i + 1];
            }
    }
    document::OpenSave& open() { return form.openSave(); }
};

// The catalogue the saves are built with, a window's, for the run.
const Catalogue* shownCatalogue = nullptr;

const Catalogue& catalogueOnce()
{
    return *shownCatalogue;
}

QString name(const char* what, int size)
{
    return QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(size);
}

void printPaired(const QString& row, const ratios::Paired& paired)
{
    ratios::printPaired(row.toUtf8().constData(), paired, "editor", "floor", "us", 1e3);
}

// ---- take-all

void printTakeAll(int rounds, const QString& folder, int wanted)
{
    const Catalogue& catalogue = catalogueOnce();
    const QString mine = folder + QStringLiteral("/Take%1.Sav").arg(wanted);
    const QString other = folder + QStringLiteral("/Other%1.Sav").arg(wanted);
    benchSave(catalogue, 120).writeTo(mine);
    // The values of the five characters and the money differ; entries' counts make up the rest.
    const int others = 42;
    benchSave(catalogue, 120, 3, wanted - others).writeTo(other);
    Window w(mine);
    auto* backupsWindow = w.form.findChild<BackupsWindow*>();
    backups::Backup compared;
    compared.path = other;
    emit backupsWindow->compareWanted(compared);
    auto* takeAll = w.form.findChild<QPushButton*>(QStringLiteral("bttakeall"));
    const std::vector<compare::Difference> found = w.open().differences();
    SaveDocument taking = w.form.document();
    compare::Take take = compare::takeAll(taking, catalogue, found, {}, w.open().writesItemList());
    auto* taken = std::get_if<compare::Taken>(&take);
    if (!takeAll || !taken || int(found.size()) != wanted) {
        std::printf("  take-all %d: the comparison shows %d differences\n", wanted,
                    int(found.size()));
        return;
    }
    const QStringList lines = taken->logLine.split(u'\n', Qt::SkipEmptyParts);
    const ratios::Paired paired = ratios::timePaired(
        rounds,
        [&] {
            w.log->clear();
            takeAll->click();
            w.undo->trigger();
        },
        [&] {
            w.log->clear();
            w.open().push(std::make_unique<Again>(*taken->edit));
            addAtOnce(w.log, lines);
            w.undo->trigger();
        });
    printPaired(name("take-all", wanted), paired);
}

// ---- reopen and redo

void printReopen(int rounds, const QString& folder, int edits)
{
    const Catalogue& catalogue = catalogueOnce();
    constexpr int Entries = 200;
    const QString path = folder + QStringLiteral("/Reopen%1.Sav").arg(edits);
    benchSave(catalogue, Entries).writeTo(path);
    Window f(path);
    Window w(path);
    for (int i = 0; i < edits; ++i) {
        const int k = i % Entries;
        const int count = w.form.document().bag[std::size_t(k)].num % 99 + 1;
        auto recounted = inventory::recount(w.form.document(), catalogue, k, count);
        w.open().push(std::move(std::get<std::unique_ptr<inventory::ReplaceEntry>>(recounted)));
    }
    QStringList lines;
    std::vector<std::pair<int, bagslot>> sets;
    for (const editing::Edit* edit : w.open().unsavedEdits()) {
        lines << edit->text();
        const auto& entry = dynamic_cast<const inventory::EntryEdit&>(*edit);
        sets.emplace_back(entry.index(), bagslot{entry.item().id, entry.count()});
    }
    QUndoStack history;
    SaveDocument scratch;
    const ratios::Paired paired = ratios::timePaired(
        rounds,
        [&] {
            w.log->clear();
            w.form.saveCommands().reopenAndRedo(path);
        },
        [&] {
            f.log->clear();
            f.open().open(path);
            history.clear();
            scratch = f.form.document();
            for (const auto& [k, entry] : sets)
                history.push(new SetEntry(scratch, k, entry));
            addAtOnce(f.log, lines);
        });
    if (int(w.open().unsavedEdits().size()) != edits) {
        std::printf("  reopen %d: the reopen redid %d edits\n", edits,
                    int(w.open().unsavedEdits().size()));
        return;
    }
    printPaired(name("reopen", edits), paired);
}

// ---- bulk edit

void printBulk(int rounds, const QString& folder)
{
    const Catalogue& catalogue = catalogueOnce();
    const QString path = folder + QStringLiteral("/Bulk.Sav");
    benchSave(catalogue, BagCapacity).writeTo(path);
    Window w(path);
    auto* counts = w.form.findChild<QComboBox*>(QStringLiteral("cnum"));
    auto* countAll = w.form.findChild<QAction*>(QStringLiteral("actcountall"));
    constexpr int Count = 50;
    counts->setCurrentIndex(Count - inventory::LowestCount);
    bulk::Outcome outcome = bulk::setCounts(w.form.document(), catalogue, Count, std::nullopt);
    auto* operation = std::get_if<bulk::Operation>(&outcome);
    if (!countAll || !operation || !operation->edit ||
        operation->logLines.size() != w.form.document().bagcount) {
        std::printf("  bulk: the counts cannot all be set\n");
        return;
    }
    const QStringList lines = operation->logLines + QStringList{operation->summary};
    const ratios::Paired paired = ratios::timePaired(
        rounds,
        [&] {
            w.log->clear();
            countAll->trigger();
            w.undo->trigger();
        },
        [&] {
            w.log->clear();
            w.open().push(std::make_unique<Again>(*operation->edit));
            addAtOnce(w.log, lines);
            w.undo->trigger();
        });
    printPaired(name("bulk", BagCapacity), paired);
}

// ---- the comparison opened

// A window laid out as the comparison's, its list a model of the differences.
class FloorComparison final : public QDialog {
public:
    FloorComparison()
    {
        m_list->setModel(m_model);
        m_list->setAllColumnsShowFocus(true);
        m_list->header()->setSectionsClickable(false);
        m_list->header()->setSectionsMovable(false);
        for (std::size_t c = 0; c < differences::Columns.size(); ++c)
            if (const int width = differences::Columns[c].width; width > 0)
                m_list->setColumnWidth(int(c), width);
        m_files->setTextInteractionFlags(Qt::TextSelectableByMouse);
        auto* buttons = new QDialogButtonBox(this);
        buttons->addButton(m_take, QDialogButtonBox::ActionRole);
        buttons->addButton(m_takeAll, QDialogButtonBox::ActionRole);
        buttons->addButton(backuptexts::Close, QDialogButtonBox::RejectRole);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(m_files);
        layout->addWidget(m_list);
        layout->addWidget(m_count);
        layout->addWidget(buttons);
        resize(560, 420);
        setWindowTitle(backuptexts::CompareTitle);
    }

    void show(const QString& files, const std::vector<compare::Difference>& found)
    {
        m_files->setText(files);
        m_model->setDifferences(found);
        for (int g = 0; g < m_model->rowCount(); ++g)
            m_list->setFirstColumnSpanned(g, {}, true);
        m_list->expandAll();
        const auto takeable =
            std::count_if(found.begin(), found.end(), [](const auto& d) { return d.takeable(); });
        m_count->setText(backuptexts::DifferenceCount.arg(found.size()).arg(takeable));
        m_list->setCurrentIndex(m_model->index(0, 0, m_model->index(0, 0)));
        m_take->setEnabled(found.front().takeable());
        m_takeAll->setEnabled(takeable > 0);
        QDialog::show();
    }

private:
    QLabel* m_files = new QLabel(this);
    QTreeView* m_list = new QTreeView(this);
    differences::DifferenceModel* m_model = new differences::DifferenceModel(
        palette().brush(QPalette::Disabled, QPalette::Text), m_list);
    QLabel* m_count = new QLabel(this);
    QPushButton* m_take = new QPushButton(backuptexts::Take, this);
    QPushButton* m_takeAll = new QPushButton(backuptexts::TakeAll, this);
};

void printComparison(int rounds, const QString& folder, int wanted)
{
    const Catalogue& catalogue = catalogueOnce();
    const QString mine = folder + QStringLiteral("/Shown%1.Sav").arg(wanted);
    const QString other = folder + QStringLiteral("/ShownOther%1.Sav").arg(wanted);
    benchSave(catalogue, 120).writeTo(mine);
    benchSave(catalogue, 120, 3, wanted - 42).writeTo(other);
    Window w(mine);
    auto* backupsWindow = w.form.findChild<BackupsWindow*>();
    backups::Backup compared;
    compared.path = other;
    auto* comparison = w.form.findChild<QDialog*>(QStringLiteral("TFormCompare"));
    FloorComparison floor;
    const QString files = backuptexts::ComparedFiles.arg(mine, other);
    const ratios::Paired paired = ratios::timePaired(
        rounds,
        [&] {
            comparison->hide();
            emit backupsWindow->compareWanted(compared);
        },
        [&] {
            floor.hide();
            const saveloader::LoadResult read =
                saveloader::loadSave(fileaccess::nativeFileSystem(), other);
            floor.show(files, compare::differences(w.form.document(), read.document, catalogue));
        });
    if (int(w.open().differences().size()) != wanted) {
        std::printf("  compare %d: the comparison shows %d differences\n", wanted,
                    int(w.open().differences().size()));
        return;
    }
    printPaired(name("compare", wanted), paired);
}

// ---- undo and redo

double printUndoRedo(int rounds, const QString& folder, int held)
{
    const Catalogue& catalogue = catalogueOnce();
    const QString path = folder + QStringLiteral("/Undo%1.Sav").arg(held);
    benchSave(catalogue, 120).writeTo(path);
    const values::ValuePlace money{values::GeneralValue, 1, 0};
    const auto setMoney = [&money](Window& window, int32_t value) {
        const SaveDocument& document = window.form.document();
        window.open().push(std::make_unique<values::SetValue>(document, money, value,
                                                              values::rowText(document, money)));
    };
    Window w(path);
    for (int i = held - 1; i >= 0; --i)
        setMoney(w, 2000 + i);
    // The floor takes the step back and makes it again on the same window,
    // the history left as it is.
    const editing::Edit& step = *w.open().appliedEdits().back();
    auto& document = const_cast<SaveDocument&>(w.form.document());
    const ratios::Paired paired = ratios::timePaired(
        rounds,
        [&] {
            w.log->clear();
            w.undo->trigger();
            w.redo->trigger();
        },
        [&] {
            w.log->clear();
            step.revert(document);
            emit w.open().edited({document::Step::Undone, step.changes()});
            addAtOnce(w.log, {reports::UndoneLine + step.text()});
            step.apply(document);
            emit w.open().edited({document::Step::Redone, step.changes()});
            addAtOnce(w.log, {reports::RedoneLine + step.text()});
        });
    printPaired(name("undo+redo", held), paired);
    return paired.work;
}

} // namespace

void printHistory(int rounds)
{
    std::printf("history (the window's command / a floor that makes the same changes with the "
                "least code: the same values, one history step per change, the log's lines in "
                "one insertion, the views told once)\n");
    QTemporaryDir folder;
    UnansweredDialogs dialogs;
    TForm1 window(dialogs);
    window.start();
    shownCatalogue = &window.catalogue();
    for (int differences : {67, 102})
        printTakeAll(rounds, folder.path(), differences);
    for (int edits : {100, 1000})
        printReopen(rounds, folder.path(), edits);
    printBulk(rounds, folder.path());
    for (int differences : {67, 102})
        printComparison(rounds, folder.path(), differences);
    // The floor takes the step on the same window, whose views the editor's
    // are: flat is the editor's step with many edits held against with one.
    const double one = printUndoRedo(rounds, folder.path(), 1);
    const double many = printUndoRedo(rounds, folder.path(), 1000);
    ratios::printRatio("undo+redo flat", one > 0 ? many / one : 0,
                       "the editor's undo and redo with 1000 edits held / with 1");
}
