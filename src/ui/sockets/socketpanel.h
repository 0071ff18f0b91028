// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalog/catalog.h"
#include "document/opensave.h"
#include "editing/edit.h"
#include "state/editorstate.h"

#include <QObject>
#include <QWidgetList>
#include <memory>

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;

// The socket panel below the shortened tree: the five equipment slots of a
// character, the eight sockets of the chosen slot and the gem to set.
class SocketPanel : public QObject {
    Q_OBJECT

public:
    // The form's controls the panel takes: requip the slot group and
    // rsoul the socket group (with their radio groups), cmequip the gem list,
    // btequip and btequip2 set the gem into one socket or all eight, bequip
    // closes the panel, lbequip its label.
    struct Controls {
        QGroupBox* requip;
        QButtonGroup* slotGroup;
        QGroupBox* rsoul;
        QButtonGroup* socketGroup;
        QComboBox* cmequip;
        QPushButton* btequip;
        QPushButton* btequip2;
        QPushButton* bequip;
        QLabel* lbequip;
    };

    SocketPanel(const Controls& controls, document::OpenSave& open);

    // Opens the panel on the equipment of character k, from 1.
    void openSocketPanel(int k);
    // The gem list: "no gem" alone at first, the gems once the window shows.
    void offerNoGem();
    void fillGemList();

    // While it is open, it holds an edit the history must not change under it.
    bool isOpen() const;

    void requipClick();
    void rsoulClick();
    void cmequipClick();
    void btequipClick();
    void btequip2Click();
    void bequipClick();
    // The panel's controls that take the keyboard focus, and a key on one of
    // them: Escape closes the panel, as it cancels the value editor. True
    // when the key was taken.
    QWidgetList focusControls() const;
    bool panelKeyPress(const QKeyEvent* event);

signals:
    // The tree is to end above the panel, at `bottom` in the window, while
    // the panel is open.
    void treeShortened(int bottom);
    // The tree is to take its full height again.
    void treeRestored();

private:
    void showSocketPanel(bool shown);
    // The captions of the two set buttons.
    void showtip2();
    int chosenSocket() const; // 1 to 8
    const inlayrec& chosenSlot() const;
    QAbstractButton* socketItem(int n) const;
    // Sets the chosen gem into socket s of the chosen slot, or into all eight for 0.
    void setChosenGem(int s);

    Controls m_ui;
    const SaveDocument& m_document;
    const Catalogue& m_catalogue;
    int m_character = 0; // whose equipment the panel shows
    document::OpenSave& m_save;
};
