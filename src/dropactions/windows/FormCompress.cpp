/*
 * Builds the packing settings dialog for one drop target. The constructor makes the controls,
 * groups them and lays them out, then load fills them from the target's section before finish
 * sizes the window. load reads the method keys in order and the paired keys through loadChoice.
 * store writes every key back, each two-way choice as two opposite flags.
 */
#include "FormCompress.h"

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

FormCompress::FormCompress(Services& services, DropTarget target, QWidget* parent)
    : DropSettingsDialog(services, target, QStringLiteral("FormCompress"), QStringLiteral("圧  縮"),
                         QStringLiteral("圧縮"), kHelpTopic, parent) {
    Lh5 = named(new QRadioButton(QStringLiteral("lh5 ： LHA Ver2.13互換（推奨）"), this), "Lh5");
    Lh6 = named(new QRadioButton(QStringLiteral("lh6 ： LHA Ver2.50以降互換"), this), "Lh6");
    Lh7 = named(new QRadioButton(QStringLiteral("lh7 ： LHA Ver2.63以降互換"), this), "Lh7");
    Relative = named(new QRadioButton(QStringLiteral("相対パス"), this), "Relative");
    Absolute = named(new QRadioButton(QStringLiteral("絶対パス"), this), "Absolute");
    ShowTip = named(new QRadioButton(QStringLiteral("表示する"), this), "ShowTip");
    HideTip = named(new QRadioButton(QStringLiteral("表示しない"), this), "HideTip");
    AskFirst = named(new QCheckBox(QStringLiteral("圧縮前に圧縮の確認をする"), this), "AskFirst");
    OpenFolder = named(new QCheckBox(QStringLiteral("圧縮後にフォルダを開く"), this), "OpenFolder");
    TestAfter = named(new QCheckBox(QStringLiteral("圧縮後に正常なLZHファイルか確認する"), this),
                      "TestAfter");

    // The method group is put together here by hand, stacking Lh5, Lh6 and Lh7 one under another,
    // while the two-choice groups below come from optionGroup.
    auto* method = new QGroupBox(QStringLiteral("圧縮方式"), this);
    method->setObjectName(QStringLiteral("Method"));
    auto* methods = new QVBoxLayout(method);
    for (QRadioButton* option : {Lh5, Lh6, Lh7})
        methods->addWidget(option);
    auto* paths = optionGroup(QStringLiteral("フォルダ圧縮時のパス"), {Relative, Absolute}, this);
    auto* tip = optionGroup(QStringLiteral("機能を表示"), {ShowTip, HideTip}, this);
    for (QGroupBox* group : {paths, tip})
        group->layout()->setSpacing(18);

    // When no writer version is found, engineLine gets an empty text instead of a bare "LZH 圧縮: "
    // prefix.
    const QString writer = archiver::writerVersion();
    Engine = engineLine(writer.isEmpty() ? QString() : QStringLiteral("LZH 圧縮: ") + writer,
                        "Engine", this);

    auto* checks = new QVBoxLayout;
    for (QCheckBox* check : {AskFirst, OpenFolder, TestAfter})
        checks->addWidget(check);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(headerRow());
    layout->addWidget(method);
    layout->addWidget(paths);
    layout->addWidget(tip);
    layout->addLayout(checks);
    layout->addWidget(Engine);
    layout->addSpacing(4);
    layout->addLayout(buttonRow());

    load();
    finish(QSize(360, 0));
}

void FormCompress::load() {
    // The first method that is on wins.
    if (option(storekeys::CompressOp1) == 1)
        Lh5->setChecked(true);
    else if (option(storekeys::CompressOp2) == 1)
        Lh6->setChecked(true);
    else if (option(storekeys::CompressOp3) == 1)
        Lh7->setChecked(true);
    // Only CompressOp4 and CompressOp6 are read here; the mirror keys CompressOp5 and CompressOp7
    // that store writes are not consulted.
    loadChoice(storekeys::CompressOp4, Relative, Absolute);
    loadChoice(storekeys::CompressOp6, ShowTip, HideTip);
    // Each check box is paired with its key, so all three load by one rule.
    const std::pair<QCheckBox*, QLatin1StringView> checks[] = {
        {AskFirst, storekeys::CompressCheck1},
        {OpenFolder, storekeys::CompressCheck2},
        {TestAfter, storekeys::CompressCheck3}};
    for (const auto& [box, key] : checks) {
        // A missing key, or a value other than 0 or 1, leaves the box unchecked as it was built; 0
        // clears it and 1 checks it.
        if (const auto value = option(key); value == 0 || value == 1)
            box->setChecked(*value == 1);
    }
}

void FormCompress::store(SettingsStore& store, const QString& section) {
    // No method chosen (stored values the keys do not know) leaves all
    // three off: the writer's default method, lh5, then.
    store.write(section, storekeys::CompressOp1, flag(Lh5->isChecked()));
    store.write(section, storekeys::CompressOp2, flag(Lh6->isChecked()));
    store.write(section, storekeys::CompressOp3, flag(Lh7->isChecked()));
    // Op4 and Op5 are written as opposites: Relative checked gives Op4 on and Op5 off, Absolute
    // gives off and on.
    store.write(section, storekeys::CompressOp4, flag(Relative->isChecked()));
    store.write(section, storekeys::CompressOp5, flag(!Relative->isChecked()));
    store.write(section, storekeys::CompressOp6, flag(ShowTip->isChecked()));
    store.write(section, storekeys::CompressOp7, flag(!ShowTip->isChecked()));
    store.write(section, storekeys::CompressCheck1, flag(AskFirst->isChecked()));
    store.write(section, storekeys::CompressCheck2, flag(OpenFolder->isChecked()));
    store.write(section, storekeys::CompressCheck3, flag(TestAfter->isChecked()));
}

} // namespace zentalo
