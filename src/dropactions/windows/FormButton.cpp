/*
 * Builds the modal window that assigns one drop action to each of three drop targets: the left
 * button, the rest of the window and the right button. The constructor builds one column per
 * target through makeGroup, which records each radio button and settings button in that target's
 * TargetGroup. It then disables the actions whose archive engines are missing, checks the stored
 * choices, and only after that fixes the size and centres the window. The settings buttons go to
 * the openSettings hook and help goes to the help service; both then park the focus. "OK" writes
 * the three choices in one transaction, then calls the stored hook and accepts; if the store
 * fails, a message is shown and the window stays open.
 */
#include "FormButton.h"

#include "Artwork.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "DropDefaults.h"
#include "DropWindowParts.h"
#include "Fonts.h"
#include "Help.h"
#include "SettingsStore.h"
#include "StoreKeys.h"
#include "Twips.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentalo {

namespace {

// The order in which applyArchivers, load and storeAndClose go through the targets; the columns
// themselves are placed by the constructor.
constexpr DropTarget kTargets[] = {DropTarget::LeftButton, DropTarget::Window,
                                   DropTarget::RightButton};
// The row order inside every group, and the order in which choice() looks for the checked option.
constexpr DropAction kActions[] = {DropAction::CopyMove, DropAction::Dust, DropAction::Thawing,
                                   DropAction::Compress, DropAction::None};

// The prefix of the object names of a group's controls.
QString groupName(DropTarget target) {
    switch (target) {
    case DropTarget::LeftButton:
        return QStringLiteral("Left"); // not a store name
    case DropTarget::RightButton:
        return QStringLiteral("Right");
    case DropTarget::Window:
        break;
    }
    return QStringLiteral("Window");
}

QString actionName(DropAction action) {
    // None has no stored value, so it gets a fixed name. Every other action is named by its value
    // for the Window target, so the object names are the same in all three groups, whatever each
    // target stores.
    return action == DropAction::None ? QStringLiteral("None")
                                      : dropActionValue(action, DropTarget::Window);
}

QString optionText(DropAction action) {
    switch (action) {
    case DropAction::CopyMove:
        return QStringLiteral("コピー・移動");
    case DropAction::Dust:
        return QStringLiteral("ゴミ箱");
    case DropAction::Thawing:
        return QStringLiteral("解凍");
    case DropAction::Compress:
        return QStringLiteral("圧縮");
    case DropAction::None:
        break;
    }
    return QStringLiteral("機能を使用しない");
}

// Three buttons of the right group read without the wide blank, as the
// window has always shown them.
QString settingsCaption(DropTarget target, DropAction action) {
    if (target == DropTarget::RightButton && action != DropAction::Compress)
        return QStringLiteral("設定");
    return QStringLiteral("設　定");
}

// The resident window in small, with the part that takes the group's drops
// lit and the rest dimmed: the menu button for the left group, the stacking
// button for the right, the frame and panel for the rest of the window.
QPixmap targetPicture(DropTarget target, qreal dpr) {
    const QSize size = twips::size(Artwork::kFrameTwips.width(), Artwork::kFrameTwips.height());
    const QRect panel =
        twips::rect(Artwork::kFramePanelTwips.x(), Artwork::kFramePanelTwips.y(),
                    Artwork::kFramePanelTwips.width(), Artwork::kFramePanelTwips.height());
    const QRect left = twips::rect(
        Artwork::kFrameLeftRecessTwips.x(), Artwork::kFrameLeftRecessTwips.y(),
        Artwork::kFrameLeftRecessTwips.width(), Artwork::kFrameLeftRecessTwips.height());
    const QRect right = twips::rect(
        Artwork::kFrameRightRecessTwips.x(), Artwork::kFrameRightRecessTwips.y(),
        Artwork::kFrameRightRecessTwips.width(), Artwork::kFrameRightRecessTwips.height());

    // The picture is drawn at the window's device pixel ratio, and all geometry comes from
    // Artwork's frame constants through twips.
    QPixmap pixmap = Artwork::blank(size, dpr);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.drawPixmap(QRect(QPoint(0, 0), size), Artwork::frame(FrameColour::Silver, size, dpr));
    p.fillRect(panel, Qt::black);
    p.setPen(QColor(192, 192, 0));
    p.setFont(fonts::mincho(14, true));
    p.drawText(panel, Qt::AlignCenter, QStringLiteral("1:23:45"));
    p.drawPixmap(left, Artwork::menuButton(false, left.size(), dpr));
    p.drawPixmap(right, Artwork::stackButton(true, right.size(), dpr));

    QPainterPath lit;
    if (target == DropTarget::LeftButton) {
        lit.addRect(left);
    } else if (target == DropTarget::RightButton) {
        lit.addRect(right);
    } else {
        // For the window target the lit area is the whole picture with the two button rectangles
        // cut out, so the frame and the panel are lit while both buttons are dimmed.
        lit.addRect(QRect(QPoint(0, 0), size));
        QPainterPath buttons;
        buttons.addRect(left);
        buttons.addRect(right);
        lit = lit.subtracted(buttons);
    }
    QPainterPath dark;
    dark.addRect(QRect(QPoint(0, 0), size));
    // Everything outside the lit area is covered with black at alpha 150 of 255, so the dimmed
    // parts still show through.
    p.fillPath(dark.subtracted(lit), QColor(0, 0, 0, 150));
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xff, 0x40, 0x20), 2));
    // Simplifying merges the sub-paths, so the red outline follows the lit area's edges, including
    // the holes around the buttons in the window case.
    p.drawPath(lit.simplified());
    return pixmap;
}

} // namespace

// None, and any value the switch does not list, map to the None radio button, so the result is
// never null once makeGroup has run.
QRadioButton* FormButton::TargetGroup::option(DropAction action) const {
    switch (action) {
    case DropAction::CopyMove:
        return CopyMove;
    case DropAction::Dust:
        return Dust;
    case DropAction::Thawing:
        return Thawing;
    case DropAction::Compress:
        return Compress;
    case DropAction::None:
        break;
    }
    return None;
}

// None has no settings button and gets nullptr; callers must not pass it where the result is used.
QPushButton* FormButton::TargetGroup::settings(DropAction action) const {
    switch (action) {
    case DropAction::CopyMove:
        return CopyMoveSettings;
    case DropAction::Dust:
        return DustSettings;
    case DropAction::Thawing:
        return ThawingSettings;
    case DropAction::Compress:
        return CompressSettings;
    case DropAction::None:
        break;
    }
    return nullptr;
}

FormButton::FormButton(Services& services, ArchiverAvailability archivers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services) {
    setObjectName(QStringLiteral("FormButton"));
    setWindowTitle(
        QStringLiteral("Windows ZENTALO＿コピー・移動・ゴミ箱・解凍・圧縮..........機能割り当て"));
    setModal(true);

    Heading = new QLabel(QStringLiteral("ファイル・フォルダがメイン画面各部分にドロップﾟされた時以"
                                        "下の機能が割り当てられます！"),
                         this);
    Heading->setObjectName(QStringLiteral("Heading"));
    Heading->setFont(fonts::gothic(10, true));
    Heading->setAlignment(Qt::AlignCenter);

    auto* groups = new QHBoxLayout;
    groups->setSpacing(10);
    groups->addWidget(makeGroup(DropTarget::LeftButton, QStringLiteral("左ボタン")));
    groups->addWidget(makeGroup(DropTarget::Window, QStringLiteral("ボタン以外")));
    groups->addWidget(makeGroup(DropTarget::RightButton, QStringLiteral("右ボタン")));

    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setTextFormat(Qt::PlainText);
    QPalette palette = Status->palette();
    palette.setColor(QPalette::WindowText, QColor(0xc0, 0, 0));
    Status->setPalette(palette);

    Ok = new QPushButton(QStringLiteral("OK"), this);
    Ok->setObjectName(QStringLiteral("Ok"));
    // Only OK is the default button; the others are not auto-default, so having focus does not
    // make them take Enter.
    Ok->setDefault(true);
    Cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Cancel->setObjectName(QStringLiteral("Cancel"));
    Cancel->setAutoDefault(false);
    HelpButton = new QPushButton(QStringLiteral("ヘルプ"), this);
    HelpButton->setObjectName(helpButtonName());
    HelpButton->setAutoDefault(false);
    for (QPushButton* b : {Ok, Cancel, HelpButton})
        b->setMinimumWidth(90);
    m_focusSink = focusSink(this);

    connect(Ok, &QPushButton::clicked, this, &FormButton::storeAndClose);
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &FormButton::showHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_focusSink);
    buttons->addStretch();
    buttons->addWidget(Ok);
    buttons->addWidget(Cancel);
    buttons->addWidget(HelpButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(8);
    layout->addWidget(Heading);
    layout->addLayout(groups);
    layout->addWidget(Status);
    layout->addLayout(buttons);

    // Status must already exist here. Engines are disabled before load so that a stored choice on
    // a disabled option is still checked.
    applyArchivers(archivers);
    load();
    // The size is fixed after Status has been hidden or filled, so the hint includes the warning
    // only when it is shown.
    setFixedSize(sizeHint());
    centreOnScreen(this);
}

QWidget* FormButton::makeGroup(DropTarget target, const QString& title) {
    // The group is filled in place: these are the LeftGroup, WindowGroup and RightGroup members,
    // reached through the switch in mutableGroup.
    TargetGroup& g = mutableGroup(target);
    const QString prefix = groupName(target);
    auto* column = new QWidget(this);
    column->setObjectName(prefix + QStringLiteral("Column"));

    g.Picture = new QLabel(column);
    g.Picture->setObjectName(prefix + QStringLiteral("Picture"));
    g.Picture->setPixmap(targetPicture(target, devicePixelRatioF()));
    g.Picture->setAlignment(Qt::AlignCenter);

    g.Frame = new QGroupBox(title, column);
    g.Frame->setObjectName(prefix + QStringLiteral("Group"));
    auto* grid = new QGridLayout(g.Frame);
    grid->setVerticalSpacing(6);
    grid->setHorizontalSpacing(8);
    // One exclusive QButtonGroup per frame, so each target has exactly one choice and the three
    // groups do not affect each other.
    auto* exclusive = new QButtonGroup(g.Frame);
    for (int row = 0; row < int(std::size(kActions)); ++row) {
        const DropAction action = kActions[row];
        auto* option = new QRadioButton(optionText(action), g.Frame);
        // Example: the left group's None option is "LeftNone", and its copy/move settings button
        // is "Left" plus that action's name plus "Settings".
        option->setObjectName(prefix + actionName(action));
        exclusive->addButton(option);
        grid->addWidget(option, row, 0);
        QPushButton* settings = nullptr;
        // The None row has no settings button, so that group's settings pointers are set only for
        // the four real actions.
        if (action != DropAction::None) {
            settings = new QPushButton(settingsCaption(target, action), g.Frame);
            const QString name = prefix + actionName(action);
            settings->setObjectName(name + QStringLiteral("Settings")); // not a store name
            settings->setAutoDefault(false);
            grid->addWidget(settings, row, 1);
            // The lambda captures target and action by value, since the loop variables do not
            // outlive the constructor.
            connect(settings, &QPushButton::clicked, this,
                    [this, target, action] { showSettings(target, action); });
        }
        switch (action) {
        case DropAction::CopyMove:
            g.CopyMove = option;
            g.CopyMoveSettings = settings;
            break;
        case DropAction::Dust:
            g.Dust = option;
            g.DustSettings = settings;
            break;
        case DropAction::Thawing:
            g.Thawing = option;
            g.ThawingSettings = settings;
            break;
        case DropAction::Compress:
            g.Compress = option;
            g.CompressSettings = settings;
            break;
        case DropAction::None:
            g.None = option;
            break;
        }
    }
    grid->setColumnStretch(0, 1);

    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(g.Picture);
    layout->addWidget(g.Frame);
    return column;
}

FormButton::TargetGroup& FormButton::mutableGroup(DropTarget target) {
    switch (target) {
    case DropTarget::LeftButton:
        return LeftGroup;
    case DropTarget::RightButton:
        return RightGroup;
    case DropTarget::Window:
        break;
    }
    return WindowGroup;
}

const FormButton::TargetGroup& FormButton::group(DropTarget target) const {
    // This reuses the switch in mutableGroup; nothing is changed through the reference it returns.
    return const_cast<FormButton*>(this)->mutableGroup(target);
}

void FormButton::applyArchivers(ArchiverAvailability archivers) {
    // With the LZH writer every engine is there; without it packing is gone,
    // and without the readers too unpacking.
    QList<DropAction> missing;
    if (archivers.lzhWriter) {
        Status->hide();
        return;
    }
    // With the readers but without the LZH writer, only packing is lost; without both, unpacking
    // goes too.
    if (archivers.reader) {
        missing = {DropAction::Compress};
        Status->setText(QStringLiteral("※LZH 圧縮エンジンを確認できませんでした。\n"
                                       "　圧縮機能は使用出来ません。"));
    } else {
        missing = {DropAction::Thawing, DropAction::Compress};
        Status->setText(QStringLiteral("※LZH・ZIP 解凍・圧縮エンジンを確認できませんでした。\n"
                                       "　解凍・圧縮機能は使用出来ません。"));
    }
    // Both the radio button and the settings button are disabled in all three groups. The settings
    // pointer is non-null here because `missing` never holds None.
    for (DropTarget target : kTargets) {
        const TargetGroup& g = group(target);
        for (DropAction action : missing) {
            g.option(action)->setEnabled(false);
            g.settings(action)->setEnabled(false);
        }
    }
}

void FormButton::load() {
    // A choice already made stays shown (and is stored again by "OK") even
    // when its option is disabled: the engine may come back, and until then
    // the drop tells what is missing.
    for (DropTarget target : kTargets)
        setChoice(target, dropActionOf(m_services.store, target));
    try {
        dropdefaults::writeDropDefaults(m_services.store, paths::ProgramDir(), m_services.folders);
    } catch (const SettingsError&) {
        // The settings windows start from what they find; a store that
        // cannot be written now is reported when a choice is stored.
    }
}

// This returns the first checked option in kActions order, and None when nothing in the group is
// checked.
DropAction FormButton::choice(DropTarget target) const {
    const TargetGroup& g = group(target);
    for (DropAction action : kActions) {
        if (g.option(action)->isChecked())
            return action;
    }
    return DropAction::None;
}

void FormButton::setChoice(DropTarget target, DropAction action) {
    // Checking a button in an exclusive group unchecks the one checked before.
    mutableGroup(target).option(action)->setChecked(true);
}

void FormButton::parkFocus() {
    m_focusSink->setFocus();
}

void FormButton::showSettings(DropTarget target, DropAction action) {
    // Without an openSettings hook the button only parks the focus.
    if (openSettings)
        openSettings(this, action, target);
    parkFocus();
}

void FormButton::showHelp() {
    m_services.help.showTopic(kHelpTopic);
    parkFocus();
}

void FormButton::storeAndClose() {
    try {
        SettingsStore& store = m_services.store;
        SettingsStore::Transaction transaction(store);
        for (DropTarget target : kTargets) {
            // The window target keeps its action under Op11; the two buttons keep theirs under
            // Function, each in its own section.
            const QLatin1StringView key =
                target == DropTarget::Window ? storekeys::Op11 : storekeys::Function;
            // The stored value depends on the target as well as the action, so one action may be
            // written differently per section.
            store.write(dropSection(target), key, dropActionValue(choice(target), target));
        }
        // If any write throws, the commit is skipped; the window shows the message and stays open.
        transaction.commit();
    } catch (const SettingsError& e) {
        m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        return;
    }
    // The stored hook runs only after a successful commit, and before the window is accepted.
    if (stored)
        stored();
    accept();
}

} // namespace zentalo
