/*
 * Builds the unpacking settings dialog of one drop target and fills it from that target's stored
 * keys. The constructor creates the radio buttons and check boxes, groups them and lays them out,
 * then calls load() before finish(). load() reads the desktop folder from the Settings section and
 * the Thawing keys through the dialog's helpers. store() writes every one of those keys back into
 * the section it is handed, each destination and each pair of options as flags.
 */
#include "FormThawing.h"

#include "ArchiverVersion.h"
#include "DropWindowParts.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zentalo {

FormThawing::FormThawing(Services& services, DropTarget target, QWidget* parent)
    : DropSettingsDialog(services, target, QStringLiteral("FormThawing"), QStringLiteral("解  凍"),
                         QStringLiteral("解凍"), kHelpTopic, parent) {
    ToDesktop = named(
        new QRadioButton(
            QStringLiteral("デスクトップにファイル名と同じフォルダを作成してそこに解凍する"), this),
        "ToDesktop");
    BesideIt =
        named(new QRadioButton(QStringLiteral("圧縮ﾌｧｲﾙがあるフォルダにﾌｧｲﾙ名と同じフォルダを"
                                              "作成してそこに解凍する"),
                               this),
              "BesideIt");
    IntoFolder = named(new QRadioButton(QStringLiteral("圧縮ﾌｧｲﾙがあるフォルダに解凍する"), this),
                       "IntoFolder");
    Ask = named(new QRadioButton(QStringLiteral("確認ダイアログを表示する"), this), "Ask");
    Replace = named(new QRadioButton(QStringLiteral("上書きする"), this), "Replace");
    ShowTip = named(new QRadioButton(QStringLiteral("表示する"), this), "ShowTip");
    HideTip = named(new QRadioButton(QStringLiteral("表示しない"), this), "HideTip");
    AskFirst = named(new QCheckBox(QStringLiteral("解凍前に解凍の確認をする"), this), "AskFirst");
    OpenFolder = named(new QCheckBox(QStringLiteral("解凍後にフォルダを開く"), this), "OpenFolder");

    // The destinations are long: one under the other.
    auto* destination = new QGroupBox(QStringLiteral("解凍先"), this);
    destination->setObjectName(QStringLiteral("Destination"));
    auto* destinations = new QVBoxLayout(destination);
    for (QRadioButton* option : {ToDesktop, BesideIt, IntoFolder})
        destinations->addWidget(option);
    auto* sameName = optionGroup(QStringLiteral("解凍先に同名ファイルが存在する場合の処理"),
                                 {Ask, Replace}, this);
    auto* tip = optionGroup(QStringLiteral("機能を表示"), {ShowTip, HideTip}, this);
    // Both two-option groups get the same 18-pixel spacing between their buttons; the destination
    // box keeps its own layout's default spacing.
    for (QGroupBox* group : {sameName, tip})
        group->layout()->setSpacing(18);

    // Read once and used for both lines, so the LZH and ZIP lines always show the same reader
    // version text.
    const QString reader = archiver::readerVersion();
    LzhEngine = engineLine(QStringLiteral("LZH 解凍: ") + reader, "LzhEngine", this);
    ZipEngine = engineLine(QStringLiteral("ZIP 解凍: ") + reader, "ZipEngine", this);
    Note = named(new QLabel(QStringLiteral("※デスクトップフォルダを取得出来ませんでした。"
                                           "解凍先に制限があります。"),
                            this),
                 "Note");
    Note->setStyleSheet(QStringLiteral("color: #a00000;"));

    auto* checks = new QHBoxLayout;
    checks->addWidget(AskFirst);
    checks->addSpacing(18);
    checks->addWidget(OpenFolder);
    checks->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(headerRow());
    layout->addWidget(destination);
    layout->addWidget(sameName);
    layout->addWidget(tip);
    layout->addLayout(checks);
    layout->addWidget(LzhEngine);
    layout->addWidget(ZipEngine);
    layout->addWidget(Note);
    layout->addSpacing(4);
    layout->addLayout(buttonRow());

    // Runs after every widget exists, since load() touches each of them; finish() comes last.
    load();
    finish();
}

void FormThawing::load() {

    // Stays empty when the read throws a SettingsError, which then counts the same as having no
    // desktop folder: the note shows and the desktop destination is disabled.
    QString desktop;
    try {
        desktop = m_services.store.read(sections::Settings, storekeys::Desktop);
    } catch (const SettingsError&) {
    }
    // Without a desktop folder there is nowhere to make the folder there.
    Note->setVisible(desktop.isEmpty());
    ToDesktop->setEnabled(!desktop.isEmpty());

    loadChoice(storekeys::ThawingOp1, Ask, Replace);
    loadChoice(storekeys::ThawingOp6, ShowTip, HideTip);
    // The first destination that is on wins.
    if (option(storekeys::ThawingOp3) == 1)
        ToDesktop->setChecked(true);
    else if (option(storekeys::ThawingOp4) == 1)
        BesideIt->setChecked(true);
    else if (option(storekeys::ThawingOp5) == 1)
        IntoFolder->setChecked(true);
    // Only a stored 0 or 1 sets the box; an absent key or any other value leaves it unchecked as
    // created.
    if (const auto check = option(storekeys::ThawingCheck1); check == 0 || check == 1)
        AskFirst->setChecked(*check == 1);
    if (const auto check = option(storekeys::ThawingCheck2); check == 0 || check == 1)
        OpenFolder->setChecked(*check == 1);
}

void FormThawing::store(SettingsStore& store, const QString& section) {
    // Each option pair is written as two opposite flags, so exactly one key of the pair is on; for
    // example Replace checked writes ThawingOp1 off and ThawingOp2 on.
    store.write(section, storekeys::ThawingOp1, flag(Ask->isChecked()));
    store.write(section, storekeys::ThawingOp2, flag(!Ask->isChecked()));
    store.write(section, storekeys::ThawingOp6, flag(ShowTip->isChecked()));
    store.write(section, storekeys::ThawingOp7, flag(!ShowTip->isChecked()));
    // With no destination chosen (stored values the keys do not know),
    // the first one stands.
    const bool beside = BesideIt->isChecked();
    const bool into = IntoFolder->isChecked();
    // Example: BesideIt checked writes ThawingOp3 off, ThawingOp4 on and ThawingOp5 off; with
    // neither BesideIt nor IntoFolder checked, ThawingOp3 is written on even when no button at all
    // is checked.
    store.write(section, storekeys::ThawingOp3, flag(!beside && !into));
    store.write(section, storekeys::ThawingOp4, flag(beside));
    store.write(section, storekeys::ThawingOp5, flag(into));
    store.write(section, storekeys::ThawingCheck1, flag(AskFirst->isChecked()));
    store.write(section, storekeys::ThawingCheck2, flag(OpenFolder->isChecked()));
}

} // namespace zentalo
