// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "editing/search.h"

#include <QObject>

class Log;
class QComboBox;
class QKeyEvent;
class QLineEdit;
class QTreeView;
class CatalogueModel;

// The catalogue list with its search and kind jump: the list, the search
// box and the kind list over it, and where the next search starts. They
// search the catalogue; the list only shows and chooses the row found.
class CatalogueSearch : public QObject {
    Q_OBJECT

public:
    // The form's controls: esearch the search box, cmkind the kind list,
    // lvv2 the catalogue list, which shows the catalogue. The window owns
    // them and the catalogue, and outlives this.
    CatalogueSearch(QLineEdit* esearch, QComboBox* cmkind, QTreeView* lvv2,
                    const Catalogue& catalogue, Log& log);

    // One row for each catalogue row as it is read now, the heading, and the
    // first row current.
    void showCatalogue();
    // What the catalogue list's rows stand for.
    const CatalogueModel& rows() const { return *m_rows; }
    // The kinds, the first chosen.
    void fillKindList();
    // Row r shown and chosen, as finding an inventory entry in the
    // catalogue shows it.
    void showRow(int r);

    // While the search box has the focus, the undo keys edit its text.
    bool isTyping() const;

    // Return or Enter searches; true when the key was taken.
    bool esearchKeyPress(QKeyEvent* event);
    // Bound to no control on purpose: the form has no search button, and
    // Return in esearch searches.
    void bsbClick();
    void searchs();
    void cmkindClick();

    // The next search starts at the first row, with no text remembered.
    void restart() { m_position = {}; }
    const search::Position& position() const { return m_position; }

signals:
    // The search has chosen a catalogue row, as a click on it would; the
    // search knows nothing of what is done with that row.
    void rowChosen();

private:
    QLineEdit* m_esearch;
    QComboBox* m_cmkind;
    QTreeView* m_lvv2;
    const Catalogue& m_catalogue;
    CatalogueModel* m_rows; // owned by this
    Log& m_log;
    search::Position m_position;
};
