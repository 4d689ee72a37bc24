#include "FormUseFailKeikoku.h"

#include "Dialogs.h"
#include "Fonts.h"
#include "SettingsStore.h"
#include "StoreKeys.h"

#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace zentalo {

namespace {

// How to check the desktop, in the numbered style of the program's other
// advice: an empty line first, a heading, items indented by two blanks and
// their continuations aligned under the text. `path` stands on a line of
// its own.
QStringList checkLines(const QString& path) {
    return {
        QString(),
        QStringLiteral("  [確認方法]"),
        QStringLiteral("  1. 次のファイルがあるか確かめる"),
        QStringLiteral("       ") + path,
        QStringLiteral("     文書を開くたびに大きくなれば記録されています"),
        QStringLiteral("  2. 記録されていないときは、次の設定をオンにする"),
        QStringLiteral("     GNOME：［設定］→［プライバシー］→"),
        QStringLiteral("       ［ファイルの履歴とゴミ箱］→［ファイルの履歴］"),
        QStringLiteral("     KDE Plasma：［システム設定］→"),
        QStringLiteral("       ［ワークスペースの動作］→［アクティビティ］→"),
        QStringLiteral("       ［プライバシー］→［最近使ったファイルを記録］"),
        QStringLiteral("  3. 最近使ったファイルの記録に対応したプログラムで"),
        QStringLiteral("     文書を開く（GTK・Qt・KDEの多くのプログラムと"),
        QStringLiteral("     ファイルマネージャーが対応しています）"),
        QString(),
    };
}

} // namespace

QString FormUseFailKeikoku::recentListPath() {
    // The same rule the recently-used list is found by: a relative
    // XDG_DATA_HOME is no setting at all.
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    QString path = QDir::cleanPath(dataHome + QStringLiteral("/recently-used.xbel"));
    const QString home = QDir::cleanPath(QDir::homePath());
    if (home != QStringLiteral("/") && path.startsWith(home + QLatin1Char('/')))
        path = QLatin1Char('~') + path.mid(home.size());
    return path;
}

FormUseFailKeikoku::FormUseFailKeikoku(Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint)
    , m_services(services) {
    setObjectName(QStringLiteral("FormUseFailKeikoku"));
    setWindowTitle(QStringLiteral("ワンポイント.....Windows ZENTALO"));

    Label1 = new QLabel(QStringLiteral("[使用ファイル]機能を使う場合、デスクトップが\n"
                                       "最近使ったファイルを記録するように設定して下さい｡"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setFont(fonts::gothic(10.5, true));

    // The white framed box. A fixed-pitch gothic, so the blanks of the
    // numbered lines align.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Frame1->setLineWidth(1);
    Frame1->setAutoFillBackground(true);
    Frame1->setBackgroundRole(QPalette::Base);
    QPalette box = Frame1->palette();
    box.setColor(QPalette::Base, Qt::white);
    box.setColor(QPalette::WindowText, Qt::black);
    box.setColor(QPalette::Text, Qt::black);
    Frame1->setPalette(box);
    Text1 = new QLabel(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setTextFormat(Qt::PlainText);
    Text1->setFont(fonts::gothic(10));
    // The path can be copied into a file manager or a terminal.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // A path longer than the other lines (a data folder of its own) is
    // shortened in the middle rather than widening the window.
    const QFontMetrics metrics(Text1->font());
    int widest = 0;
    for (const QString& line : checkLines(QString()))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const QString indent(7, QLatin1Char(' '));
    const QString path = metrics.elidedText(recentListPath(), Qt::ElideMiddle,
                                            widest - metrics.horizontalAdvance(indent));
    Text1->setText(checkLines(path).join(QLatin1Char('\n')));
    // The lines begin with two blanks; as much room on the right keeps the
    // longest ones as far off the frame.
    auto* inside = new QVBoxLayout(Frame1);
    const int margin = 5;
    inside->setContentsMargins(margin, margin,
                               margin + metrics.horizontalAdvance(QStringLiteral("  ")), margin);
    inside->addWidget(Text1);

    Check1 = new QCheckBox(QStringLiteral("今後このメッセージを表示しない"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command1 = new QPushButton(QStringLiteral("閉じる"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &FormUseFailKeikoku::Command1_Click);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Check1);
    bottom->addStretch();
    bottom->addWidget(Command1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->setSpacing(10);
    layout->addWidget(Label1);
    layout->addWidget(Frame1);
    layout->addLayout(bottom);
    setFixedSize(sizeHint());

    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void FormUseFailKeikoku::Command1_Click() {
    close();
}

void FormUseFailKeikoku::done(int result) {
    if (Check1->isChecked()) {
        try {
            m_services.store.writeInt(sections::Settings, storekeys::UseFailKeikoku, 1);
        } catch (const SettingsError& e) {
            m_services.dialogs.inform(this, e.message(), Dialogs::Icon::Critical);
        }
    }
    QDialog::done(result);
}

} // namespace zentalo
