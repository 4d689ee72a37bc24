/*
 * Builds the modal version dialog: the program icon, its title, the version read from the build's
 * version string, a description, and the OK and system-information buttons. The system-information
 * button walks systemInfoPrograms, looks each name up on PATH and launches it through the
 * replaceable startProgram, which by default starts it detached with no arguments.
 */
#include "frmAbout.h"

#include "Artwork.h"
#include "Dialogs.h"
#include "Fonts.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace zentalo {

// Custom hint with only the title hint gives a title bar without minimise, maximise or close
// buttons, so OK is the way out.
frmAbout::frmAbout(Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , startProgram([](const QString& program) { return QProcess::startDetached(program, {}); })
    , m_services(services) {
    setObjectName(QStringLiteral("frmAbout"));
    const QString title = QStringLiteral("Windows ZENTALO");
    setWindowTitle(title + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    setModal(true);

    auto* picture = new QLabel(this);
    picture->setPixmap(Artwork::appIcon().pixmap(48, 48));
    picture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    lblTitle = new QLabel(title, this);
    lblTitle->setFont(fonts::gothic(16, true));
    // Parts missing from the version string read as 0: "2.1" is shown as 2.1.0.
    const QVersionNumber version = QVersionNumber::fromString(QStringLiteral(ZENTALO_VERSION));
    lblVersion = new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                                .arg(version.majorVersion())
                                .arg(version.minorVersion())
                                .arg(version.microVersion()),
                            this);
    lblDescription = new QLabel(
        QStringLiteral("パソコンを起動してからの経過時間を表示し、毎回の稼動を記録する"
                       "常駐ユーティリティです。稼動状況のグラフ、操作内容と使用ファイルの"
                       "記録、クリップボード履歴、ドロップによるファイル操作を備えています。"),
        this);
    lblDescription->setWordWrap(true);
    // A fixed width lets the wrapped text settle on a height, so the size hint used below is
    // stable.
    lblDescription->setFixedWidth(300);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(QStringLiteral("ｼｽﾃﾑ情報(&S)..."), this);
    // Without this the button would become the default while focused, and Enter would open the
    // system information instead of closing.
    cmdSysInfo->setAutoDefault(false);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(8);
    text->addWidget(lblDescription);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(8);
    top->addLayout(text);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    buttons->addStretch();
    top->addSpacing(12);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 16);
    layout->addLayout(top);
    setFixedSize(sizeHint());

    // Centres on the free area of its own screen; with no screen it stays where Qt puts it.
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAbout::cmdSysInfo_Click() {
    // The first name that is found and actually starts wins; a missing or failing one moves on to
    // the next.
    for (const QString& name : systemInfoPrograms) {
        const QString program = QStandardPaths::findExecutable(name);
        if (!program.isEmpty() && startProgram && startProgram(program))
            return;
    }
    // Reached when the list is empty, nothing started, or startProgram is unset.
    m_services.dialogs.inform(this, QStringLiteral("現時点ではｼｽﾃﾑ情報を使用できません"));
}

} // namespace zentalo
