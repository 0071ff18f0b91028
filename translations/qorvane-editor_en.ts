<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>BackupsWindow</name>
    <message>
        <source>备份列表</source>
        <translation>Backups</translation>
    </message>
</context>
<context>
    <name>CatalogueModel</name>
    <message>
        <source>可替换物品</source>
        <translation>Available Items</translation>
    </message>
    <message>
        <source>物品总表(%1)</source>
        <translation>All Items (%1)</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Kind</translation>
    </message>
</context>
<context>
    <name>CompareWindow</name>
    <message>
        <source>不同之处</source>
        <translation>Differences</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Qorvane存档修改器</source>
        <translation>Qorvane Save Editor</translation>
    </message>
</context>
<context>
    <name>InventoryModel</name>
    <message>
        <source>拥有物品</source>
        <translation>Bag</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Kind</translation>
    </message>
</context>
<context>
    <name>SaveCommands</name>
    <message>
        <source>打开存档 %1</source>
        <translation>Opened save %1</translation>
    </message>
    <message>
        <source>存档中的物品超过%1项，只显示前%1项；保存时不改写物品列表.</source>
        <translation>The save holds more than %1 items; only the first %1 are shown, and saving leaves the item list as it is.</translation>
    </message>
    <message>
        <source>打开 %1时发生错误.</source>
        <translation>An error occurred while opening %1.</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>是否备件旧档？</source>
        <translation>Back up the old save first?</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Qorvane存档修改器 v0   -   By Kelvarn</source>
        <translation>Qorvane Save Editor v0   -   By Kelvarn</translation>
    </message>
    <message>
        <source>数量</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>打开Qorvane存档</source>
        <translation>Open Save</translation>
    </message>
    <message>
        <source>保存修改</source>
        <translation>Save Changes</translation>
    </message>
    <message>
        <source>备份…</source>
        <translation>Backup…</translation>
    </message>
    <message>
        <source>重新打开</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>未知错误</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>在物品名称和说明中查找；按回车查找下一个</source>
        <translation>Search item names and descriptions; press Enter to find the next one</translation>
    </message>
    <message>
        <source>在物品总表中跳到这一类的第一件物品</source>
        <translation>Jump to the first item of this kind in the list of all items</translation>
    </message>
    <message>
        <source>添加或替换物品时的数量</source>
        <translation>The count for items added or replaced</translation>
    </message>
    <message>
        <source>双击或按回车，把物品加入背包</source>
        <translation>Double-click or press Enter to add the item to the inventory</translation>
    </message>
    <message>
        <source>背包中的物品；双击或按回车，在物品总表中找到它</source>
        <translation>Items in the inventory; double-click or press Enter to find one in the list of all items</translation>
    </message>
    <message>
        <source>双击或按回车(F2)，编辑数值或镶嵌宝石</source>
        <translation>Double-click or press Enter (F2) to edit a value or set gems</translation>
    </message>
    <message>
        <source>Qorvanev1.1简体存档修改，仅供测试...</source>
        <translation>Qorvane v1.1 (Simplified Chinese) save editor, for testing only...</translation>
    </message>
    <message>
        <source>人物属性-&gt;双击编辑，物品-&gt;双击上表为添加物品,替换物品或修改数量用中间的按键.</source>
        <translation>Characters: double-click a value to edit it. Items: double-click the upper list to add an item; use the buttons in the middle to replace an item or change its count.</translation>
    </message>
    <message>
        <source>打开一个存档文件</source>
        <translation>Open a save file</translation>
    </message>
    <message>
        <source>把修改写回存档，可先备份旧档</source>
        <translation>Write the changes to the save, backing up the old one first if you like</translation>
    </message>
    <message>
        <source>重新打开存档，放弃未保存的修改</source>
        <translation>Open the save again, dropping unsaved changes</translation>
    </message>
    <message>
        <source>存档内容</source>
        <translation>Save contents</translation>
    </message>
    <message>
        <source>背包</source>
        <translation>Inventory</translation>
    </message>
    <message>
        <source>物品总表</source>
        <translation>Item catalogue</translation>
    </message>
    <message>
        <source>消息记录</source>
        <translation>Message log</translation>
    </message>
    <message>
        <source>查找物品</source>
        <translation>Find an item</translation>
    </message>
    <message>
        <source>物品类型</source>
        <translation>Item kind</translation>
    </message>
    <message>
        <source>要镶嵌的晶魄</source>
        <translation>Gem to set</translation>
    </message>
    <message>
        <source>替换物品</source>
        <translation>Replace the item</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>完成镶嵌</source>
        <translation>Done with the sockets</translation>
    </message>
</context>
<context>
    <name>ValuesCommands</name>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>导出人物…</source>
        <translation>Export Character…</translation>
    </message>
    <message>
        <source>复制为文本</source>
        <translation>Copy as Text</translation>
    </message>
    <message>
        <source>导入…</source>
        <translation>Import…</translation>
    </message>
    <message>
        <source>粘贴导入</source>
        <translation>Import from Clipboard</translation>
    </message>
    <message>
        <source>导出存档的数值</source>
        <translation>Export the Save&apos;s Values</translation>
    </message>
    <message>
        <source>导出%1的数值</source>
        <translation>Export %1&apos;s Values</translation>
    </message>
    <message>
        <source>数值文件 (*.json)</source>
        <translation>Values files (*.json)</translation>
    </message>
    <message>
        <source>数值已导出到 %1</source>
        <translation>Values exported to %1</translation>
    </message>
    <message>
        <source>%1的数值已复制为文本</source>
        <translation>%1&apos;s values copied as text</translation>
    </message>
    <message>
        <source>存档的数值已复制为文本</source>
        <translation>The save&apos;s values copied as text</translation>
    </message>
    <message>
        <source>选择要导入的数值文件</source>
        <translation>Choose a Values File to Import</translation>
    </message>
    <message>
        <source>数值文件 (*.json);;所有文件 (*)</source>
        <translation>Values files (*.json);;All files (*)</translation>
    </message>
    <message>
        <source>剪贴板</source>
        <translation>the clipboard</translation>
    </message>
    <message>
        <source>无法导入：%1</source>
        <translation>Cannot import from %1</translation>
    </message>
</context>
<context>
    <name>backups</name>
    <message>
        <source>无人物</source>
        <translation>No characters</translation>
    </message>
    <message>
        <source>金钱 </source>
        <translation>Money </translation>
    </message>
    <message>
        <source>无金钱</source>
        <translation>No money</translation>
    </message>
    <message>
        <source>物品 %1项</source>
        <translation>%1 items</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>不是存档：文件太小</source>
        <translation>Not a save: the file is too small</translation>
    </message>
    <message>
        <source>不是存档：文件头不符</source>
        <translation>Not a save: the file header does not match</translation>
    </message>
    <message>
        <source>不是存档：文件太大</source>
        <translation>Not a save: the file is too large</translation>
    </message>
    <message>
        <source>不是普通文件</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>无法读取：</source>
        <translation>Cannot read: </translation>
    </message>
    <message>
        <source>读取中…</source>
        <translation>Reading…</translation>
    </message>
</context>
<context>
    <name>backuptexts</name>
    <message>
        <source>备份…</source>
        <translation>Backup…</translation>
    </message>
    <message>
        <source>查看、比较和恢复此存档的备份</source>
        <translation>View, compare and restore the backups of this save</translation>
    </message>
    <message>
        <source>存档备份</source>
        <translation>Save Backups</translation>
    </message>
    <message>
        <source>存档 %1 的备份：</source>
        <translation>Backups of %1:</translation>
    </message>
    <message>
        <source>此存档没有备份。</source>
        <translation>This save has no backups.</translation>
    </message>
    <message>
        <source>无法列出备份：</source>
        <translation>Cannot list the backups: </translation>
    </message>
    <message>
        <source>文件</source>
        <translation>File</translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>与其他存档比较…</source>
        <translation>Compare With Other Save…</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Restore</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 字节</source>
        <translation>%1 bytes</translation>
    </message>
    <message>
        <source>比较存档</source>
        <translation>Compare Saves</translation>
    </message>
    <message>
        <source>本存档：%1
对比存档：%2</source>
        <translation>This save: %1
Compared with: %2</translation>
    </message>
    <message>
        <source>（含未保存的修改）</source>
        <translation> (with unsaved changes)</translation>
    </message>
    <message>
        <source>项目</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>本存档</source>
        <translation>This Save</translation>
    </message>
    <message>
        <source>对比存档</source>
        <translation>Other Save</translation>
    </message>
    <message>
        <source>两个存档没有不同。</source>
        <translation>The two saves do not differ.</translation>
    </message>
    <message>
        <source>%1处不同，其中%2处可以采用。</source>
        <translation>%1 differences, %2 of which can be taken.</translation>
    </message>
    <message>
        <source>采用所选</source>
        <translation>Take Selected</translation>
    </message>
    <message>
        <source>全部采用</source>
        <translation>Take All</translation>
    </message>
    <message>
        <source>把所选的值（或所选分组的全部值）改成对比存档的值</source>
        <translation>Set the selected value (or every value of the selected group) to the other save&apos;s value</translation>
    </message>
    <message>
        <source>把所有可以采用的值改成对比存档的值</source>
        <translation>Set every value that can be taken to the other save&apos;s value</translation>
    </message>
    <message>
        <source>选择要比较的Qorvane存档文件</source>
        <translation>Choose a Qorvane save file to compare with</translation>
    </message>
    <message>
        <source>无法比较：%1</source>
        <translation>Cannot compare: %1</translation>
    </message>
    <message>
        <source>恢复备份</source>
        <translation>Restore Backup</translation>
    </message>
    <message>
        <source>恢复 %1 到 %2？<byte value="xd"/>
当前存档先备份为下一个编号，未保存的修改将丢失。</source>
        <translation>Restore %1 to %2?<byte value="xd"/>
The current save is first backed up under the next number; unsaved changes will be lost.</translation>
    </message>
    <message>
        <source>恢复备份 %1，原存档已备份为 %2</source>
        <translation>Restored backup %1; the previous save was backed up as %2</translation>
    </message>
    <message>
        <source>恢复时另一个程序写入了原来的存档，它的内容保存在 %1。</source>
        <translation>Another program wrote to the save during the restore; what it wrote is kept in %1.</translation>
    </message>
    <message>
        <source>%1 不是存档，不能恢复。</source>
        <translation>%1 is not a save and cannot be restored.</translation>
    </message>
    <message>
        <source>备份 %1 在列出之后已被改动或删除，没有恢复。</source>
        <translation>Backup %1 was changed or deleted after it was listed; nothing was restored.</translation>
    </message>
    <message>
        <source>无法读取备份 %1，没有恢复。</source>
        <translation>Cannot read backup %1; nothing was restored.</translation>
    </message>
    <message>
        <source>存档“%1”只能原地写入，而备份的大小不同，没有恢复。</source>
        <translation>The save &quot;%1&quot; can only be written in place, and the backup differs in size; nothing was restored.</translation>
    </message>
    <message>
        <source>恢复备份 %1 失败。</source>
        <translation>Restoring backup %1 failed.</translation>
    </message>
    <message>
        <source>原存档已备份为 %1。</source>
        <translation>The previous save was backed up as %1.</translation>
    </message>
</context>
<context>
    <name>bulk</name>
    <message>
        <source>所有物品数量改为%1</source>
        <translation>Set the count of every item to %1</translation>
    </message>
    <message>
        <source>%1物品数量改为%2</source>
        <translation>Set the count of %1 items to %2</translation>
    </message>
    <message>
        <source>添加全部%1物品 ×%2</source>
        <translation>Add every %1 item ×%2</translation>
    </message>
    <message>
        <source>镶嵌 %1 各装备 孔%2 -&gt; %3</source>
        <translation>Set gem %1 every equipment socket %2 -&gt; %3</translation>
    </message>
    <message>
        <source>镶嵌 %1 全部装备 全部孔 -&gt; %2</source>
        <translation>Set gem %1 every equipment every socket -&gt; %2</translation>
    </message>
    <message>
        <source>复制镶嵌 %1 %2 -&gt; %3 %4</source>
        <translation>Copy gems %1 %2 -&gt; %3 %4</translation>
    </message>
    <message>
        <source>修改 %1 五项属性 -&gt; %2</source>
        <translation>Change %1 five attributes -&gt; %2</translation>
    </message>
    <message>
        <source>复制属性 %1 -&gt; %2</source>
        <translation>Copy attributes %1 -&gt; %2</translation>
    </message>
    <message>
        <source>人物%1</source>
        <translation>Character %1</translation>
    </message>
    <message>
        <source>装备%1</source>
        <translation>Equipment %1</translation>
    </message>
    <message>
        <source>%1：共%2处修改</source>
        <translation>%1: %2 changes in all</translation>
    </message>
    <message>
        <source>%1：没有需要修改的</source>
        <translation>%1: nothing to change</translation>
    </message>
    <message>
        <source>%1：共添加%2件</source>
        <translation>%1: %2 items added in all</translation>
    </message>
    <message>
        <source>%1：添加了%2件，然后停止</source>
        <translation>%1: added %2 items, then stopped</translation>
    </message>
    <message>
        <source>%1：没有需要添加的物品</source>
        <translation>%1: no items to add</translation>
    </message>
    <message>
        <source>%1：没有这个人物</source>
        <translation>%1: no such character</translation>
    </message>
    <message>
        <source>%1：没有这个装备</source>
        <translation>%1: no such equipment</translation>
    </message>
    <message>
        <source>%1：没有这个孔</source>
        <translation>%1: no such socket</translation>
    </message>
    <message>
        <source>%1：物品目录中没有这个晶魄</source>
        <translation>%1: this gem is not in the item catalogue</translation>
    </message>
    <message>
        <source>%1：没有开了孔%2的装备</source>
        <translation>%1: no equipment has socket %2 open</translation>
    </message>
    <message>
        <source>%1 各装备的孔%2镶嵌 %3</source>
        <translation>%1: set %3 in socket %2 of every equipment</translation>
    </message>
    <message>
        <source>%1 全部装备的全部孔镶嵌 %2</source>
        <translation>%1: set %2 in every socket of every equipment</translation>
    </message>
    <message>
        <source>%1：共%2个孔</source>
        <translation>%1: %2 sockets in all</translation>
    </message>
</context>
<context>
    <name>bulktexts</name>
    <message>
        <source>所有物品改为所选数量（%1）</source>
        <translation>Set All Items to Chosen Count (%1)</translation>
    </message>
    <message>
        <source>所选类别的物品改为所选数量（%1，%2）</source>
        <translation>Set Items of Chosen Kind to Chosen Count (%1, %2)</translation>
    </message>
    <message>
        <source>添加所选类别的全部物品（%1，%2）</source>
        <translation>Add All Items of Chosen Kind (%1, %2)</translation>
    </message>
    <message>
        <source>各装备的同一孔镶嵌所选晶魄…</source>
        <translation>Set Chosen Gem in One Socket of Each Equipment…</translation>
    </message>
    <message>
        <source>全部装备的全部孔镶嵌所选晶魄…</source>
        <translation>Set Chosen Gem in Every Socket…</translation>
    </message>
    <message>
        <source>复制装备镶嵌到…</source>
        <translation>Copy Equipment Gems To…</translation>
    </message>
    <message>
        <source>五项属性设为…</source>
        <translation>Set Five Attributes To…</translation>
    </message>
    <message>
        <source>复制人物属性到…</source>
        <translation>Copy Character Attributes To…</translation>
    </message>
    <message>
        <source>镶嵌到每件装备的哪个孔：</source>
        <translation>Which socket of each equipment:</translation>
    </message>
    <message>
        <source>孔%1</source>
        <translation>Socket %1</translation>
    </message>
    <message>
        <source>镶嵌哪个晶魄：<byte value="xd"/>
%1</source>
        <translation>Which gem to set:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>复制哪件装备的镶嵌：</source>
        <translation>Copy the gems of which equipment:</translation>
    </message>
    <message>
        <source>复制到：</source>
        <translation>Copy to:</translation>
    </message>
    <message>
        <source>五项属性的数值：</source>
        <translation>Value of the five attributes:</translation>
    </message>
    <message>
        <source>把%1的属性复制给：</source>
        <translation>Copy %1&apos;s attributes to:</translation>
    </message>
</context>
<context>
    <name>catalog</name>
    <message>
        <source>&lt;未收录物品&gt;</source>
        <translation>&lt;Uncatalogued Item&gt;</translation>
    </message>
</context>
<context>
    <name>commandline</name>
    <message>
        <source>只能打开一个存档.</source>
        <translation>Only one save can be opened.</translation>
    </message>
    <message>
        <source>把存档 SAVE 的数值写成数值文件（不给出 -o 时写到标准输出）.</source>
        <translation>Write the values of the save SAVE as a values file (to standard output without -o).</translation>
    </message>
    <message>
        <source>--export 写入的文件.</source>
        <translation>The file --export writes.</translation>
    </message>
    <message>
        <source>列出存档 SAVE 与 OTHER（存档或数值文件）的不同: --diff SAVE OTHER.</source>
        <translation>List the differences between the save SAVE and OTHER (a save or a values file): --diff SAVE OTHER.</translation>
    </message>
    <message>
        <source>把数值文件 FILE 的数值采用到存档里并保存: --import FILE SAVE.</source>
        <translation>Take the values of the values file FILE into the save and save it: --import FILE SAVE.</translation>
    </message>
    <message>
        <source>--import 保存前先备份旧档为下一个编号.</source>
        <translation>Before --import saves, back up the old save under the next number.</translation>
    </message>
    <message>
        <source>--import 只列出会采用的数值，不写入存档.</source>
        <translation>Make --import only list the values it would take, without writing the save.</translation>
    </message>
    <message>
        <source>Qorvane v1.1简体版存档修改器</source>
        <translation>Save editor for Qorvane v1.1 (Simplified Chinese)</translation>
    </message>
    <message>
        <source>启动后打开的存档文件(*.Sav)，不给出时询问.</source>
        <translation>The save file (*.Sav) to open at start; asked for when not given.</translation>
    </message>
    <message>
        <source>用法: --export SAVE [-o FILE] | --diff SAVE OTHER | --import FILE SAVE [--backup] [--dry-run]</source>
        <translation>Usage: --export SAVE [-o FILE] | --diff SAVE OTHER | --import FILE SAVE [--backup] [--dry-run]</translation>
    </message>
</context>
<context>
    <name>compare</name>
    <message>
        <source>物品</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>等级</source>
        <translation>Level</translation>
    </message>
    <message>
        <source>人物</source>
        <translation>Character</translation>
    </message>
    <message>
        <source>%1 孔%2</source>
        <translation>%1 socket %2</translation>
    </message>
    <message>
        <source> (未开)</source>
        <translation> (closed)</translation>
    </message>
    <message>
        <source> (开孔 %1)</source>
        <translation> (open flag %1)</translation>
    </message>
    <message>
        <source>镶嵌 %1 %2 孔%3 -&gt; %4</source>
        <translation>Set gem %1 %2 socket %3 -&gt; %4</translation>
    </message>
    <message>
        <source>采用 全部差异</source>
        <translation>Take all differences</translation>
    </message>
    <message>
        <source>采用 %1 的差异</source>
        <translation>Take the differences of %1</translation>
    </message>
    <message>
        <source>不能采用：等级只显示，保存时不写回</source>
        <translation>Cannot be taken: the level is only shown and not written when saving</translation>
    </message>
    <message>
        <source>不能采用：物品只能添加或更改，不能删除</source>
        <translation>Cannot be taken: items can only be added or changed, not removed</translation>
    </message>
    <message>
        <source>不能采用：人物只在一个存档中</source>
        <translation>Cannot be taken: the character is in one save only</translation>
    </message>
    <message>
        <source>不能采用：物品目录中没有此物品，不能添加</source>
        <translation>Cannot be taken: the item is not in the item catalogue and cannot be added</translation>
    </message>
</context>
<context>
    <name>editable</name>
    <message>
        <source>体力</source>
        <translation>HP</translation>
    </message>
    <message>
        <source>真气</source>
        <translation>MP</translation>
    </message>
    <message>
        <source>力量</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>仙骨</source>
        <translation>Spirit</translation>
    </message>
    <message>
        <source>强壮</source>
        <translation>Vigour</translation>
    </message>
    <message>
        <source>御法</source>
        <translation>Magic</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>附加技能点数</source>
        <translation>Skill Points</translation>
    </message>
    <message>
        <source>装备镶嵌</source>
        <translation>Sockets</translation>
    </message>
</context>
<context>
    <name>fileaccess</name>
    <message>
        <source>另一个程序正在使用此文件</source>
        <translation>Another program is using this file</translation>
    </message>
</context>
<context>
    <name>inventory</name>
    <message>
        <source>物品 [%1] 已经存在.</source>
        <translation>Item [%1] is already there.</translation>
    </message>
    <message>
        <source>此存档物品超过%1件，物品列表不能修改.</source>
        <translation>This save holds more than %1 items: the item list cannot be changed.</translation>
    </message>
    <message>
        <source>物品数量已达上限%1，不能添加 [%2].</source>
        <translation>The item list is full at %1 items: cannot add [%2].</translation>
    </message>
    <message>
        <source>存档中没有空间再添加物品 [%1].</source>
        <translation>The save has no room to add item [%1].</translation>
    </message>
    <message>
        <source>相同的数据，放弃修改</source>
        <translation>Same data: nothing changed</translation>
    </message>
    <message>
        <source>添加物品 : %1*%2</source>
        <translation>Add item : %1*%2</translation>
    </message>
    <message>
        <source>更改物品:   %1</source>
        <translation>Change item:   %1</translation>
    </message>
    <message>
        <source>拥有物品(%1)</source>
        <translation>Bag (%1)</translation>
    </message>
    <message>
        <source>此存档的物品列表不会写回，不能添加物品.</source>
        <translation>This save&apos;s item list is not written back: items cannot be added.</translation>
    </message>
</context>
<context>
    <name>nodetexts</name>
    <message>
        <source>%1(%2级)</source>
        <translation>%1 (Lv %2)</translation>
    </message>
    <message>
        <source>金钱:%1</source>
        <translation>Money:%1</translation>
    </message>
    <message>
        <source>宝沙:%1</source>
        <translation>Treasure Sand:%1</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>General</translation>
    </message>
    <message>
        <source>人物属性</source>
        <translation>Characters</translation>
    </message>
    <message>
        <source>好感度</source>
        <translation>Affection</translation>
    </message>
</context>
<context>
    <name>readback</name>
    <message>
        <source>人物</source>
        <translation>Character</translation>
    </message>
    <message>
        <source> 位置</source>
        <translation> position</translation>
    </message>
    <message>
        <source> 等级</source>
        <translation> level</translation>
    </message>
    <message>
        <source> 开启</source>
        <translation> open</translation>
    </message>
    <message>
        <source>金钱</source>
        <translation>Money</translation>
    </message>
    <message>
        <source>宝沙</source>
        <translation>Treasure Sand</translation>
    </message>
    <message>
        <source>物品</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>%1 孔%2</source>
        <translation>%1 socket %2</translation>
    </message>
    <message>
        <source>物品第%1项</source>
        <translation>Item %1</translation>
    </message>
</context>
<context>
    <name>replay</name>
    <message>
        <source>没有这个人物</source>
        <translation>No such character</translation>
    </message>
    <message>
        <source>存档中没有金钱</source>
        <translation>The save has no money</translation>
    </message>
    <message>
        <source>存档中没有宝沙</source>
        <translation>The save has no treasure sand</translation>
    </message>
    <message>
        <source>存档中没有好感度</source>
        <translation>The save has no affection</translation>
    </message>
    <message>
        <source>已是这个值</source>
        <translation>Already this value</translation>
    </message>
    <message>
        <source>物品已不在原处</source>
        <translation>The item is no longer where it was</translation>
    </message>
    <message>
        <source>物品目录中没有这个晶魄</source>
        <translation>This gem is not in the item catalogue</translation>
    </message>
</context>
<context>
    <name>reports</name>
    <message>
        <source>Qorvane存档修改器 - </source>
        <translation>Qorvane Save Editor - </translation>
    </message>
    <message>
        <source>存档没有被改动.</source>
        <translation>The save was not changed.</translation>
    </message>
    <message>
        <source>备件为:</source>
        <translation>Backed up as:</translation>
    </message>
    <message>
        <source>无法确认存档已写入磁盘: </source>
        <translation>Cannot confirm the save is on the disk: </translation>
    </message>
    <message>
        <source>无法删除临时文件 </source>
        <translation>Cannot remove the temporary file </translation>
    </message>
    <message>
        <source>保存时另一个程序写入了原来的存档，它的内容保存在 %1。</source>
        <translation>Another program wrote to the save while saving; what it wrote is kept in %1.</translation>
    </message>
    <message>
        <source>存档未写入：写入后无法按原样读回。</source>
        <translation>The save was not written: once written it would not read back the same.</translation>
    </message>
    <message>
        <source>……另有%1处不同</source>
        <translation>…and %1 more differences</translation>
    </message>
    <message>
        <source>保存完成</source>
        <translation>Saved</translation>
    </message>
    <message>
        <source>保存存档 %1</source>
        <translation>Saved %1</translation>
    </message>
    <message>
        <source>保存存档 %1，并备件旧档为 %2</source>
        <translation>Saved %1, with the old save backed up as %2</translation>
    </message>
    <message>
        <source>Qorvane 存档修改器 v0</source>
        <translation>Qorvane Save Editor v0</translation>
    </message>
    <message>
        <source>仅在v1.1简体版测试...</source>
        <translation>Tested with v1.1 (Simplified Chinese) only...</translation>
    </message>
    <message>
        <source>存档文件超过2GB，无法读取.</source>
        <translation>The save file is larger than 2 GB and cannot be read.</translation>
    </message>
    <message>
        <source>读取存档时发生错误.</source>
        <translation>An error occurred while reading the save.</translation>
    </message>
    <message>
        <source>无法打开文件“%1”。</source>
        <translation>Cannot open the file &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>无法备件旧档为 %1。</source>
        <translation>Cannot back up the old save as %1.</translation>
    </message>
    <message>
        <source>写入存档“%1”时发生错误。</source>
        <translation>An error occurred while writing the save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>存档“%1”在打开之后已被其他程序改动，请重新打开存档。</source>
        <translation>Another program changed the save &quot;%1&quot; after it was opened; please reopen the save.</translation>
    </message>
    <message>
        <source>物品太多，物品列表将超出存档“%1”的末尾。</source>
        <translation>Too many items: the item list would run past the end of the save &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>写入存档“%1”时发生错误，存档可能不完整。</source>
        <translation>An error occurred while writing the save &quot;%1&quot;; the save may be incomplete.</translation>
    </message>
    <message>
        <source>存档“%1”已完整写入。</source>
        <translation>The save &quot;%1&quot; was written completely.</translation>
    </message>
    <message>
        <source>保存时另一个程序写入的文件无法放回原处，现在是 %1。</source>
        <translation>The file another program wrote while saving could not be put back; it is now %1.</translation>
    </message>
    <message>
        <source>原来的存档或另一个程序写入的文件无法放回原处，现在是 %1。</source>
        <translation>The previous save, or the file another program wrote, could not be put back; it is now %1.</translation>
    </message>
    <message>
        <source>之前的一次保存没有完成，存档“%1”现在的内容无法确认，请重新打开存档。</source>
        <translation>An earlier save did not finish, and what the save &quot;%1&quot; holds now cannot be confirmed; please reopen the save.</translation>
    </message>
    <message>
        <source>打开一个Qorvane存档文件</source>
        <translation>Open a Qorvane Save File</translation>
    </message>
    <message>
        <source>Qorvane存档文件(*.Sav)</source>
        <translation>Qorvane save files (*.Sav)</translation>
    </message>
    <message>
        <source>存档已被其他程序修改: </source>
        <translation>Another program changed the save: </translation>
    </message>
    <message>
        <source>存档已改动</source>
        <translation>Save Changed</translation>
    </message>
    <message>
        <source>存档已被其他程序修改：%1<byte value="xd"/>
重新打开它，或重新打开并把未保存的修改重做一遍？</source>
        <translation>Another program changed the save: %1<byte value="xd"/>
Reopen it, or reopen it and redo the unsaved changes?</translation>
    </message>
    <message>
        <source>存档已被其他程序修改：%1<byte value="xd"/>
要重新打开它吗？</source>
        <translation>Another program changed the save: %1<byte value="xd"/>
Reopen it?</translation>
    </message>
    <message>
        <source>重新打开</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <source>重新打开并重做修改</source>
        <translation>Reopen and Redo</translation>
    </message>
    <message>
        <source>继续编辑</source>
        <translation>Keep Editing</translation>
    </message>
    <message>
        <source>存档已不在原处: %1 (%2)</source>
        <translation>The save is no longer there: %1 (%2)</translation>
    </message>
    <message>
        <source>存档“%1”已被删除、移走或不再是存档。<byte value="xd"/>
%2<byte value="xd"/>
修改仍在编辑器中，可以在存档回来后重新打开。</source>
        <translation>The save &quot;%1&quot; was deleted, moved, or is no longer a save.<byte value="xd"/>
%2<byte value="xd"/>
The changes are still in the editor; you can reopen the save once it is back.</translation>
    </message>
    <message>
        <source>跳过 %1：%2</source>
        <translation>Skipped %1: %2</translation>
    </message>
    <message>
        <source>已重做 %1 项修改，跳过 %2 项</source>
        <translation>Redid %1 changes, skipped %2</translation>
    </message>
    <message>
        <source>撤销 </source>
        <translation>Undo </translation>
    </message>
    <message>
        <source>重做 </source>
        <translation>Redo </translation>
    </message>
</context>
<context>
    <name>scriptcommands</name>
    <message>
        <source>无法写入文件“%1”：%2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>  %1：%2 -&gt; %3</source>
        <translation>  %1: %2 -&gt; %3</translation>
    </message>
    <message>
        <source>采用 %1 %2：%3 -&gt; %4</source>
        <translation>Took %1 %2: %3 -&gt; %4</translation>
    </message>
    <message>
        <source>未采用 %1 %2：%3</source>
        <translation>Not taken %1 %2: %3</translation>
    </message>
    <message>
        <source>只是试一下：存档没有写入。</source>
        <translation>Dry run: the save was not written.</translation>
    </message>
</context>
<context>
    <name>search</name>
    <message>
        <source>列表中没有找到包含[%1]的物品名称.</source>
        <translation>No item name in the list contains [%1].</translation>
    </message>
</context>
<context>
    <name>sockets</name>
    <message>
        <source> &lt;占用&gt;</source>
        <translation> &lt;taken&gt;</translation>
    </message>
    <message>
        <source> &lt;未知的晶魄&gt;</source>
        <translation> &lt;unknown gem&gt;</translation>
    </message>
    <message>
        <source>孔</source>
        <translation>Socket </translation>
    </message>
    <message>
        <source> * 8孔</source>
        <translation> × 8</translation>
    </message>
    <message>
        <source>全部孔</source>
        <translation>every socket</translation>
    </message>
    <message>
        <source>孔%1</source>
        <translation>Socket %1</translation>
    </message>
    <message>
        <source>镶嵌 %1 %2 %3 -&gt; %4</source>
        <translation>Set gem %1 %2 %3 -&gt; %4</translation>
    </message>
    <message>
        <source>&lt;未镶嵌&gt;</source>
        <translation>&lt;No Gem&gt;</translation>
    </message>
</context>
<context>
    <name>values</name>
    <message>
        <source>此存档的物品列表不会写回，好感度不能修改.</source>
        <translation>This save&apos;s item list is not written back: affection cannot be changed.</translation>
    </message>
    <message>
        <source>最多输入%1位数字；存档中更长的数值照原样打开，删短后才能再输入</source>
        <translation>Type at most %1 digits; a longer value in the save opens as it is, and takes typing again once shortened</translation>
    </message>
    <message>
        <source>不能为0</source>
        <translation>Cannot be 0</translation>
    </message>
    <message>
        <source>修改 %1 -&gt; %2</source>
        <translation>Change %1 -&gt; %2</translation>
    </message>
    <message>
        <source>非法的数值</source>
        <translation>Invalid value</translation>
    </message>
</context>
<context>
    <name>valuesfile</name>
    <message>
        <source>文件超过1 MiB，不是数值文件。</source>
        <translation>The file is larger than 1 MiB: not a values file.</translation>
    </message>
    <message>
        <source>文件不是UTF-8文本。</source>
        <translation>The file is not UTF-8 text.</translation>
    </message>
    <message>
        <source>不是JSON：第%1行第%2列，%3。</source>
        <translation>Not JSON: line %1, column %2, %3.</translation>
    </message>
    <message>
        <source>不是数值文件：最外层不是JSON对象。</source>
        <translation>Not a values file: the outermost value is not a JSON object.</translation>
    </message>
    <message>
        <source>不是数值文件：format 应为 &quot;qorvane-values&quot;。</source>
        <translation>Not a values file: format should be &quot;qorvane-values&quot;.</translation>
    </message>
    <message>
        <source>数值文件的版本 %1 比本程序能读的版本 %2 新。</source>
        <translation>The values file has version %1, newer than version %2 that this program reads.</translation>
    </message>
    <message>
        <source>数值文件为游戏的 %1 版而做，本程序只读 %2 版的。</source>
        <translation>The values file was made for version %1 of the game; this program reads only version %2.</translation>
    </message>
    <message>
        <source>缺少字段 %1。</source>
        <translation>Field %1 is missing.</translation>
    </message>
    <message>
        <source>未知的字段 %1。</source>
        <translation>Unknown field %1.</translation>
    </message>
    <message>
        <source>字段 %1 应为%2。</source>
        <translation>Field %1 should be %2.</translation>
    </message>
    <message>
        <source>整数</source>
        <translation>an integer</translation>
    </message>
    <message>
        <source>文本</source>
        <translation>a text</translation>
    </message>
    <message>
        <source>对象</source>
        <translation>an object</translation>
    </message>
    <message>
        <source>数组</source>
        <translation>an array</translation>
    </message>
    <message>
        <source>true 或 false</source>
        <translation>true or false</translation>
    </message>
    <message>
        <source>字段 %1 的 %2 不是游戏里的名字。</source>
        <translation>In field %1, %2 is not a name from the game.</translation>
    </message>
    <message>
        <source>字段 %1 的 %2 出现了两次。</source>
        <translation>In field %1, %2 appears twice.</translation>
    </message>
    <message>
        <source>字段 %1 的 %2 不能写入存档：%3。</source>
        <translation>In field %1, %2 cannot be written to the save: %3.</translation>
    </message>
    <message>
        <source>字段 %1 应有%2个孔。</source>
        <translation>Field %1 should have %2 sockets.</translation>
    </message>
    <message>
        <source>字段 %1 的 %2 超出范围：%3 - %4。</source>
        <translation>In field %1, %2 is out of range: %3 - %4.</translation>
    </message>
    <message>
        <source>字段 %1 的物品超过%2项。</source>
        <translation>Field %1 holds more than %2 items.</translation>
    </message>
</context>
</TS>
