/*
 * Edits the copy/move settings of one drop target. The constructor builds two path boxes with
 * their buttons and four groups of choices, sets the defaults once the groups exist, and then load
 * overrides them from the target's section. The full folder and sound paths live in m_folder and
 * m_wave; the boxes only show an elided copy, which showPaths refreshes whenever a chooser changes
 * a path. store writes the full paths and writes the choices as flags, several of them as opposite
 * pairs.
 */
#include "FormFileStocker.h"

#include "Dialogs.h"
#include "DropWindowParts.h"
#include "Fonts.h"
#include "Help.h"
#include "Launcher.h"
#include "NoticeWave.h"
#include "SettingsStore.h"
#include "Sound.h"
#include "StoreKeys.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentalo {

namespace {

// The fixed width of both path boxes; showPaths elides against it, so a long path never widens a
// box.
constexpr int kBoxWidth = 330;

QLabel* whiteBox(QWidget* parent, const QString& name) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    // Plain text keeps a path that contains '<' from being read as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A QLabel paints its Window colour only with auto-fill on, and that gives the white box.
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    box->setPalette(palette);
    box->setFixedWidth(kBoxWidth);
    box->setMargin(3);
    // Mouse selection lets the user copy the shown path.
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return box;
}

QRadioButton* radio(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(name);
    return button;
}

} // namespace

FormFileStocker::FormFileStocker(Services& services, DropTarget target, QWidget* parent)
    : DropSettingsDialog(services, target, QStringLiteral("FormFileStocker"),
                         QStringLiteral("コピー・移動"), QStringLiteral("コピー・移動"), kHelpTopic,
                         parent) {

    FolderBox = whiteBox(this, QStringLiteral("FolderBox"));
    ChooseFolder =
        dialogButton(QStringLiteral("フォルダの選択"), QStringLiteral("ChooseFolder"), this);
    OpenFolder = dialogButton(QStringLiteral("フォルダを開く"), QStringLiteral("OpenFolder"), this);
    WaveBox = whiteBox(this, QStringLiteral("WaveBox"));
    ChooseWave = dialogButton(QStringLiteral("ファイルの選択"), QStringLiteral("ChooseWave"), this);
    TestWave = dialogButton(QStringLiteral("WAVE テスト"), QStringLiteral("TestWave"), this);

    auto* folderGroup = new QGroupBox(QStringLiteral("設定フォルダ"), this);
    auto* folderLayout = new QGridLayout(folderGroup);
    // The box spans all three columns; column 0 takes the stretch, which pushes both buttons to
    // the right under it.
    folderLayout->addWidget(FolderBox, 0, 0, 1, 3);
    folderLayout->addWidget(ChooseFolder, 1, 1);
    folderLayout->addWidget(OpenFolder, 1, 2);
    folderLayout->setColumnStretch(0, 1);
    auto* waveGroup = new QGroupBox(QStringLiteral("WAVEファイル"), this);
    auto* waveLayout = new QGridLayout(waveGroup);
    waveLayout->addWidget(WaveBox, 0, 0, 1, 3);
    waveLayout->addWidget(ChooseWave, 1, 1);
    waveLayout->addWidget(TestWave, 1, 2);
    waveLayout->setColumnStretch(0, 1);

    Copy = radio(QStringLiteral("コピー"), QStringLiteral("Copy"), this);
    Move = radio(QStringLiteral("移動"), QStringLiteral("Move"), this);
    Ask = radio(QStringLiteral("確認"), QStringLiteral("Ask"), this);
    AutoRename = radio(QStringLiteral("自動リネーム"), QStringLiteral("AutoRename"), this);
    Beep = radio(QStringLiteral("beep音"), QStringLiteral("Beep"), this);
    Wave = radio(QStringLiteral("Wave音"), QStringLiteral("Wave"), this);
    Silent = radio(QStringLiteral("無音"), QStringLiteral("Silent"), this);
    Flash = new QCheckBox(QStringLiteral("カラー反転"), this);
    Flash->setObjectName(QStringLiteral("Flash"));
    ShowTip = radio(QStringLiteral("表示する"), QStringLiteral("ShowTip"), this);
    HideTip = radio(QStringLiteral("表示しない"), QStringLiteral("HideTip"), this);
    auto* operation = optionGroup(QStringLiteral("動　作"), {Copy, Move}, this);
    auto* sameName = optionGroup(QStringLiteral("同名ファイルの場合"), {Ask, AutoRename}, this);
    auto* notice =
        optionGroup(QStringLiteral("コピー・移動後のお知らせ"), {Beep, Wave, Silent, Flash}, this);
    auto* tip = optionGroup(QStringLiteral("機能を表示"), {ShowTip, HideTip}, this);
    // As designed: what a value other than the ones the keys know leaves.
    // Set once the groups exist, as the choices of different groups would
    // otherwise take each other's place.
    Copy->setChecked(true);
    Ask->setChecked(true);
    Wave->setChecked(true);
    Flash->setChecked(true);
    HideTip->setChecked(true);

    connect(ChooseFolder, &QPushButton::clicked, this, &FormFileStocker::chooseFolder);
    connect(OpenFolder, &QPushButton::clicked, this, &FormFileStocker::openFolder);
    connect(ChooseWave, &QPushButton::clicked, this, &FormFileStocker::chooseWave);
    connect(TestWave, &QPushButton::clicked, this, &FormFileStocker::testWave);

    auto* options = new QGridLayout;
    options->addWidget(operation, 0, 0);
    options->addWidget(sameName, 0, 1);
    // The notice and tip groups span both columns beneath the operation and same-name groups.
    options->addWidget(notice, 1, 0, 1, 2);
    options->addWidget(tip, 2, 0, 1, 2);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(headerRow());
    layout->addWidget(folderGroup);
    layout->addWidget(waveGroup);
    layout->addLayout(options);
    layout->addLayout(buttonRow());

    load();
    finish();
}

void FormFileStocker::load() {
    // The stored Op1 mirrors Ask and Op3 mirrors Copy, the way store writes them.
    loadChoice(storekeys::Op1, Ask, AutoRename);
    loadChoice(storekeys::Op3, Copy, Move);
    // The first notice key that is on wins, Beep before Wave before Silent: Op5 0, Op6 0 and Op7 1
    // checks Silent. With none on, Wave is checked, as in the constructor.
    if (option(storekeys::Op5) == 1)
        Beep->setChecked(true);
    else if (option(storekeys::Op6) == 1)
        Wave->setChecked(true);
    else if (option(storekeys::Op7) == 1)
        Silent->setChecked(true);
    else
        Wave->setChecked(true);
    // Op8 holds one of two texts rather than a flag; any other text, or none, leaves Flash checked
    // as the constructor set it.
    const QString flash = m_services.store.read(section(), storekeys::Op8);
    if (flash == flashOn())
        Flash->setChecked(true);
    else if (flash == flashOff())
        Flash->setChecked(false);
    loadChoice(storekeys::Op9, ShowTip, HideTip);
    // The paths are taken as stored, with no check that they exist.
    m_folder = m_services.store.read(section(), storekeys::PathName);
    m_wave = m_services.store.read(section(), storekeys::WaveName);
    showPaths();
}

void FormFileStocker::showPaths() {
    const auto show = [](QLabel* box, const QString& path) {
        // The room left for text inside the fixed-width box: with width 330 and margin 3, that is
        // 324 minus twice the frame width.
        const int room = box->width() - 2 * box->margin() - 2 * box->frameWidth();
        box->setText(box->fontMetrics().elidedText(path, Qt::ElideMiddle, room));
        box->setToolTip(path);
    };
    show(FolderBox, m_folder);
    show(WaveBox, m_wave);
}

// Returns the elided text on show, which can differ from folderPath.
QString FormFileStocker::shownFolder() const {
    return FolderBox->text();
}

QString FormFileStocker::shownWave() const {
    return WaveBox->text();
}

void FormFileStocker::chooseFolder() {
    // The chooser starts at the current folder; a cancelled choice (an empty optional) or an empty
    // one keeps the old path.
    const std::optional<QString> chosen =
        m_services.dialogs.folder(this, QStringLiteral("ﾌｫﾙﾀﾞを選択してください"), m_folder);
    if (chosen && !chosen->isEmpty()) {
        m_folder = *chosen;
        showPaths();
    }
    parkFocus();
}

void FormFileStocker::openFolder() {
    // The launcher only says whether the desktop could be asked; a missing
    // folder is found out beforehand, so that the message can name it.
    QString failure;
    // An empty path, a missing one or a file all fail isDir and are reported before the launcher
    // is asked; only when that check passes can the launcher's own answer fail.
    if (!QFileInfo(m_folder).isDir())
        failure = m_folder + QStringLiteral(" が見つかりません。");
    else if (!m_services.launcher.open(m_folder))
        failure = m_folder + QStringLiteral(" を開けません。");
    if (!failure.isEmpty())
        m_services.dialogs.message(this, {failure, copyMoveTitle(), Dialogs::Icon::Critical});
    parkFocus();
}

void FormFileStocker::chooseWave() {
    // The file chooser opens in the current sound's folder, or with no folder when no sound is
    // set.
    const QString folder = m_wave.isEmpty() ? QString() : QFileInfo(m_wave).absolutePath();
    const std::optional<QString> chosen =
        m_services.dialogs.openFile(this, {QString(), folder, {QStringLiteral("WAVﾌｧｲﾙ (*.wav)")}});
    if (chosen && !chosen->isEmpty()) {
        m_wave = *chosen;
        showPaths();
    }
    parkFocus();
}

void FormFileStocker::testWave() {
    // The program's own chime is drawn on first use, here as after a drop.
    noticewave::ensure(m_wave);
    // Plays m_wave as it stands, whichever notice button is checked.
    m_services.sound.playFile(m_wave);
    parkFocus();
}

void FormFileStocker::store(SettingsStore& store, const QString& section) {
    // The paths come from m_folder and m_wave, which stay as load read them if no chooser was
    // used.
    store.write(section, storekeys::PathName, m_folder);
    store.write(section, storekeys::WaveName, m_wave);
    store.write(section, storekeys::Op1, flag(Ask->isChecked()));
    // Each two-way choice is written as a pair of opposite flags; Ask checked gives Op1 on and Op2
    // off.
    store.write(section, storekeys::Op2, flag(!Ask->isChecked()));
    store.write(section, storekeys::Op3, flag(Copy->isChecked()));
    store.write(section, storekeys::Op4, flag(!Copy->isChecked()));
    store.write(section, storekeys::Op5, flag(Beep->isChecked()));
    store.write(section, storekeys::Op6, flag(Wave->isChecked()));
    // Op7 is derived from the other two instead of read from Silent, so exactly one of Op5, Op6
    // and Op7 is on whenever at most one of Beep and Wave is checked.
    store.write(section, storekeys::Op7, flag(!Beep->isChecked() && !Wave->isChecked()));
    // Op8 gets one of the two texts that load compares against.
    store.write(section, storekeys::Op8, Flash->isChecked() ? flashOn() : flashOff());
    store.write(section, storekeys::Op9, flag(ShowTip->isChecked()));
    store.write(section, storekeys::Op10, flag(!ShowTip->isChecked()));
}

} // namespace zentalo
