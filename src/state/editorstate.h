#pragma once

#include "records.h"

#include <QString>
#include <QStringView>
#include <QVector>
#include <array>
#include <cstdint>
#include <vector>

class QTreeWidgetItem;

// One catalogue row.
struct itemtype2 {
    int32_t id = 0;
    int32_t kind = 0;
    QString name;
    QString desc;
};

// The editor's whole memory, shared by every command of the main window.
// Arrays that the program indexes from 1 carry an unused entry 0.
struct EditorState {
    QVector<itemtype2> itemlist;
    int32_t itemcount = 0;

    std::array<bagslot, BagCapacity> bag{};
    int32_t bagcount = 0;
    // Set when the save's item list holds more ordinary entries than `bag`
    // can take; the item list is then left as it is on saving.
    bool bagoverflow = false;

    std::array<charrec, MostCharacters + 1> chars{};
    int32_t charcount = 0;
    std::array<std::array<inlayrec, EquipmentSlots + 1>, MostCharacters + 1> inlay{};

    int32_t money = 0;
    int32_t sand = 0;
    std::array<int32_t, AffectionCount + 1> favor{};

    int32_t moneypos = 0;
    int32_t bagpos = 0;
    // The whole file as it was opened or last saved: a save goes ahead only
    // while the file still holds exactly these bytes, and the item list may
    // not grow past its end.
    std::vector<uint8_t> saveimage;

    QTreeWidgetItem* nodegeneral = nullptr;
    QTreeWidgetItem* nodechars = nullptr;
    QTreeWidgetItem* nodefavor = nullptr;

    int32_t editkind = 0;
    int32_t editindex = 0;
    int32_t editfield = 0;
    QTreeWidgetItem* editnode = nullptr;

    QString savename;

    int32_t searchpos = 0;
    QString searchtext;

    bool ready = false;
};

// The fixed name tables, indexed from 1 like the members they name.
inline constexpr std::array<QStringView, MostCharacters + 1> charnames{u"",     u"紫丞", u"琴瑚",
                                                                       u"鹰涯", u"容仙", u"楼澈"};
inline constexpr std::array<QStringView, 6> attrnames{u"",     u"力量", u"仙骨",
                                                      u"强壮", u"御法", u"速度"};
inline constexpr std::array<QStringView, AffectionCount + 1> favornames{u"", u"容仙", u"璎珞",
                                                                        u"苏袖", u"楼澈"};
inline constexpr int KindCount = 11;
inline constexpr std::array<QStringView, KindCount + 1> kindnames{
    u"",     u"琴类", u"球类", u"双刀", u"笔类", u"防具",
    u"头具", u"腿部", u"配饰", u"晶魄", u"道具", u"暗器"};

// The kind name of a catalogue kind, or an empty text for a kind outside 1 to 11.
inline QString kindname(int kind)
{
    return kind >= 1 && kind <= KindCount ? kindnames[kind].toString() : QString();
}
