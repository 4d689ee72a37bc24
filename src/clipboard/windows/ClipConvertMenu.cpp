/*
 * Builds the conversion menu from the text command table. For each entry of kGroups, in order, it
 * adds a submenu captioned by that group and fills it with the group's commands in table order.
 * Each item calls `chosen` with its command. The size-limit captions follow a separator as
 * disabled items.
 */
#include "ClipConvertMenu.h"

#include "TextCommands.h"

#include <QMenu>

namespace zentalo {

namespace {

// Pairs a command group with the object name its submenu gets.
struct GroupMenu {
    textcommands::Group group;
    const char* name;
};

// The groups in the menu's order, with the names their submenus go by.
constexpr GroupMenu kGroups[] = {
    {textcommands::Group::Conversions, "MnuHenkankei"},
    {textcommands::Group::Additions, "MnuTuikakei"},
    {textcommands::Group::Annotations, "MnuHuka"},
    {textcommands::Group::Deletions, "MnuSakujokei"},
    {textcommands::Group::Other, "MnuSonohoka"},
};

} // namespace

QMenu* makeClipConvertMenu(QWidget* parent,
                           std::function<void(const textcommands::Command&)> chosen) {
    auto* menu = new QMenu(QStringLiteral("クリップボード変換"), parent);
    menu->setObjectName(QStringLiteral("MnuClipHenkan"));
    for (const GroupMenu& group : kGroups) {
        QMenu* sub = menu->addMenu(textcommands::groupCaption(group.group));
        sub->setObjectName(QLatin1StringView(group.name));
        // Each submenu scans the whole table, so a command whose group has no entry in kGroups
        // shows in no submenu.
        for (const textcommands::Command& command : textcommands::commands()) {
            if (command.group != group.group)
                continue;
            QAction* action = sub->addAction(command.caption);
            action->setObjectName(command.item);
            // The table lives as long as the program: the reference stays good.
            QObject::connect(action, &QAction::triggered, menu,
                             [&command, chosen] { chosen(command); });
        }
    }
    menu->addSeparator();
    for (const QString& caption : textcommands::limitCaptions())
        menu->addAction(caption)->setEnabled(false);
    return menu;
}

} // namespace zentalo
