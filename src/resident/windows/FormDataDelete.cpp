/*
 * Builds the data-deletion window: six framed sections, each with a heading, a description and a
 * button wired to one deletion, plus four colour pickers, help and close. Each deletion asks
 * first, changes the settings store or the record files, tells the module host what changed so
 * other views can follow, and reports the result. The period and longest-run descriptions double
 * as state: their text is compared with the nothing-recorded lines to skip a pointless deletion,
 * so those deletions reset them. Colours and position are read when the window is built and
 * written back when it closes.
 */
#include "FormDataDelete.h"

#include "Artwork.h"
#include "Clock.h"
#include "ColourButton.h"
#include "DataPaths.h"
#include "Dialogs.h"
#include "Fonts.h"
#include "Formats.h"
#include "Help.h"
#include "ModuleHost.h"
#include "PictureButton.h"
#include "ResidentKeys.h"
#include "SettingsStore.h"
#include "Twips.h"
#include "VbColor.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <cstdlib>

namespace zentalo {

namespace {

const QString kNoPeriod = QStringLiteral("任意期間データはありません。");
const QString kNoLongest = QStringLiteral("１回の稼動時間が最も長かった記録を削除します。");
const QString kAlreadyGone =
    QStringLiteral("すでにデータは削除されたか、データは作成されていませんでした。");

// Any SettingsError yields 0, the value both line builders test for their empty case.
double readDays(const SettingsStore& store, const QString& key) {
    try {
        return store.readDouble(sections::Data, key);
    } catch (const SettingsError&) {
        return 0; // damaged text counts as nothing recorded
    }
}

// Keeps the stamp up to its first space; with no space indexOf gives -1 and left(-1) returns the
// whole stamp.
QString dayStamp(double day) {
    const QString stamp = FormatStamp(day);
    return stamp.left(stamp.indexOf(u' '));
}

// Converts a stored value with the window's palette, or gives the built-in default when the store
// gave none.
QColor colourOf(const std::optional<qint32>& value, const QColor& fallback,
                const QPalette& palette) {
    return value ? vbcolor::toQColor(*value, palette) : fallback;
}

} // namespace

QString FormDataDelete::averageLine(const SettingsStore& store) {
    const double start = readDays(store, storekeys::AverageStartDay);
    const double keep = readDays(store, storekeys::DataKeepDay);
    // Both days must be non-zero; either one at 0 gives the no-period line, which
    // deleteAveragePeriod later matches against.
    if (start == 0 || keep == 0)
        return kNoPeriod;
    return QStringLiteral("現在") + dayStamp(start) + QStringLiteral("～") + dayStamp(keep) +
           QStringLiteral("迄のデータが保存されています。");
}

QString FormDataDelete::longestLine(const SettingsStore& store) {
    const double longest = readDays(store, storekeys::MostLongTime);
    if (longest == 0)
        return kNoLongest;
    // chopped(1) drops the last character of the formatted duration before the seconds wording is
    // appended.
    return QStringLiteral("１回の稼動時間が最も長かった ") + FormatDuration(longest).chopped(1) +
           QStringLiteral(" 秒という記録を削除します。");
}

FormDataDelete::FormDataDelete(Services& services, ModuleHost& host, QWidget* parent)
    : BorderlessWindow({9000, 6000}, parent)
    , m_services(services)
    , m_host(host) {
    // initialise ends through this; std::_Exit stops the process at once, without destructors or
    // exit handlers, so no close event writes this window's keys back into the store just cleared.
    endProcess = [] { std::_Exit(0); };
    setWindowTitle(QStringLiteral("データ削除"));
    setAutoFillBackground(true);
    QPalette windowPalette = palette();
    windowPalette.setColor(QPalette::Window, QColor(0x2a, 0x2c, 0x30));
    setPalette(windowPalette);

    panel = new QWidget(this);
    panel->setGeometry(twips::rect(150, 150, 8700, 5010));
    panel->setAutoFillBackground(true);

    const std::array<QString, 6> headings{
        QStringLiteral("すべてのファイルを削除する"), QStringLiteral("任意期間データを削除する"),
        QStringLiteral("最長稼動時間を削除する"),     QStringLiteral("すべてのデータを削除する"),
        QStringLiteral("プログラムを初期化する"),     QStringLiteral("任意の月のデータを削除する"),
    };
    const std::array<QString, 6> texts{
        QStringLiteral(
            "稼働状況・累積稼動状況・稼動内容・使用ﾌｧｲﾙ・ﾃﾞｨｽｸ容量ﾌｧｲﾙをすべて削除します。"),
        averageLine(services.store),
        longestLine(services.store),
        QStringLiteral("データ "
                       "（前回起動時間・前回終了時間・前回稼動時間・すべての月の累積稼動時間・最長"
                       "稼動時間・任意"
                       "期間データ・グラフデータ・稼動内容データ） "
                       "すべてを削除します。作成されたファイル類は削除しません。"),
        QStringLiteral("プログラムを初期化します。レジストリの情報をすべて削除します。すべてのデー"
                       "タも削除されます。作成"
                       "されたファイル類は削除しません。プログラムの動作がおかしい時や、アンインス"
                       "トール時以外は使用しない"
                       "で下さい。"),
        QString(),
    };
    const std::array<QString, 6> buttons{
        QStringLiteral("削  除"), QStringLiteral("削  除"), QStringLiteral("削  除"),
        QStringLiteral("削　除"), QStringLiteral("初期化"), QStringLiteral("削　除"),
    };
    // Member pointers line up index for index with the headings, texts and captions, so section
    // i's button runs actions[i].
    const std::array<void (FormDataDelete::*)(), 6> actions{
        &FormDataDelete::deleteAllFiles,   &FormDataDelete::deleteAveragePeriod,
        &FormDataDelete::deleteLongestRun, &FormDataDelete::deleteAllData,
        &FormDataDelete::initialise,       &FormDataDelete::deleteMonth,
    };
    for (int i = 0; i < 6; ++i) {
        Shape[i] = new QFrame(panel);
        Shape[i]->setFrameShape(QFrame::Box);
        heading[i] = new QLabel(headings[i], panel);
        heading[i]->setFont(fonts::gothic(9, true));
        description[i] = new QLabel(texts[i], panel);
        description[i]->setWordWrap(true);
        description[i]->setFont(fonts::gothic(9));
        description[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        deleteButton[i] = new PictureButton(panel);
        const QString caption = buttons[i];
        deleteButton[i]->setPictureSource([caption](bool down, QSize size, qreal dpr) {
            return Artwork::captionButton(caption, down, size, dpr);
        });
        connect(deleteButton[i], &QAbstractButton::clicked, this, actions[i]);
    }
    // The month picker starts on the clock's current year and month.
    const QDate today = services.clock.now().date();
    yearBox = new QSpinBox(panel);
    yearBox->setRange(1980, 2099);
    yearBox->setValue(today.year());
    monthTexts[0] = new QLabel(QStringLiteral("年"), panel);
    monthBox = new QSpinBox(panel);
    monthBox->setRange(1, 12);
    monthBox->setValue(today.month());
    monthTexts[1] = new QLabel(QStringLiteral("月のデータを削除します。"), panel);
    // With wrapping off, stepping up from December stays at 12 instead of rolling over to 1.
    for (QSpinBox* box : {yearBox, monthBox})
        box->setWrapping(false);
    for (QLabel* label : monthTexts)
        label->setFont(fonts::gothic(9));
    layOutSections();

    const std::array<QString, 4> colourCaptions{QStringLiteral("見出し"), QStringLiteral("文字"),
                                                QStringLiteral("枠"), QStringLiteral("背景")};
    for (int i = 0; i < 4; ++i) {
        colourButton[i] = new ColourButton(services.dialogs, colourCaptions[i], this);
        colourButton[i]->setGeometry(twips::rect(150 + i * 1260, 5340, 1185, 450));
    }
    // Picking a colour drops the stored setting for that role, so writeSettings saves the picked
    // colour; pickers 2 and 3 clear stored slots 3 and 2 because the keys run headings, texts,
    // back, frames.
    connect(colourButton[0], &ColourButton::colourChosen, this, [this](const QColor& c) {
        m_storedColours[0].reset();
        applyColours(c, m_texts, m_back, m_frames);
    });
    connect(colourButton[1], &ColourButton::colourChosen, this, [this](const QColor& c) {
        m_storedColours[1].reset();
        applyColours(m_headings, c, m_back, m_frames);
    });
    connect(colourButton[2], &ColourButton::colourChosen, this, [this](const QColor& c) {
        m_storedColours[3].reset();
        applyColours(m_headings, m_texts, m_back, c);
    });
    connect(colourButton[3], &ColourButton::colourChosen, this, [this](const QColor& c) {
        m_storedColours[2].reset();
        applyColours(m_headings, m_texts, c, m_frames);
    });

    const auto smallButton = [this](const QString& caption, int left) {
        auto* button = new PictureButton(this);
        button->setGeometry(twips::rect(left, 5340, 1185, 450));
        button->setPictureSource([caption](bool down, QSize size, qreal dpr) {
            return Artwork::captionButton(caption, down, size, dpr);
        });
        return button;
    };
    helpButton = smallButton(QStringLiteral("ヘルプ"), 6285);
    closeButton = smallButton(QStringLiteral("閉じる"), 7665);
    helpButton->setObjectName(helpButtonName());
    connect(helpButton, &QAbstractButton::clicked, this,
            [this] { m_services.help.showTopic(kHelpTopic); });
    // close() runs closeEvent, which writes the settings, before the showResident seam, if set, is
    // run.
    connect(closeButton, &QAbstractButton::clicked, this, [this] {
        close();
        call(showResident);
    });

    const QPalette pal = palette();
    const std::array<QString, 4> colourKeys{
        residentkeys::DataDeleteRColor, residentkeys::DataDeleteHColor,
        residentkeys::DataDeleteBColor, residentkeys::DataDeleteShapeColor};
    // Stored values are kept as read rather than as colours, so writeSettings can write an
    // untouched setting back exactly as it was.
    for (std::size_t i = 0; i < colourKeys.size(); ++i)
        m_storedColours[i] = services.store.readColor(sections::Settings, colourKeys[i]);
    // With no stored values the headings are red, the text white, the back black and the frames
    // white.
    applyColours(colourOf(m_storedColours[0], QColor(255, 0, 0), pal),
                 colourOf(m_storedColours[1], Qt::white, pal),
                 colourOf(m_storedColours[2], Qt::black, pal),
                 colourOf(m_storedColours[3], Qt::white, pal));
    // A placement that fails to read falls back to centring the window.
    try {
        restorePlacement(services.store, sections::Settings, residentkeys::DataDeleteTop,
                         residentkeys::DataDeleteLeft, DefaultPlace::Centre);
    } catch (const SettingsError&) {
        centreOnScreen();
    }
}

FormDataDelete::~FormDataDelete() = default;

void FormDataDelete::layOutSections() {
    // Each section is as tall as its heading and its description need at a
    // readable size (the month section: its boxes); what the panel has left
    // is shared out evenly, so the frames still fill it.
    constexpr int kPadPx = 3;
    const int inset = twips::toPx(90);
    const int gap = twips::toPx(60);
    const int descriptionLeft = twips::toPx(330);
    const int descriptionWidth = twips::toPx(6800);
    const QSize button = twips::size(1185, 405);
    const int monthRow = yearBox->sizeHint().height();

    std::array<int, 6> content{};
    int needed = 0;
    for (int i = 0; i < 6; ++i) {
        // Text sections take the wrapped height at the fixed description width, and at least one
        // line even if the text is empty; the month section's body is its spin-box row.
        const int body = i == 5 ? monthRow
                                : qMax(description[i]->heightForWidth(descriptionWidth),
                                       description[i]->fontMetrics().height());
        content[i] = heading[i]->sizeHint().height() + body;
        // Each frame adds its border and 3 px of padding above and below the content.
        needed += content[i] + 2 * (kPadPx + Shape[i]->frameWidth());
    }
    // When the content needs more than the panel has, spare is 0 and every section keeps its
    // natural height.
    const int spare = qMax(0, panel->height() - 2 * inset - 5 * gap - needed);

    int top = inset;
    for (int i = 0; i < 6; ++i) {
        // With spare 20, each section gets 20 / 6 = 3 and the remainder 2 goes to the first two,
        // giving 4, 4, 3, 3, 3, 3, which sums to 20.
        const int extra = spare / 6 + (i < spare % 6 ? 1 : 0);
        const int height = content[i] + 2 * (kPadPx + Shape[i]->frameWidth()) + extra;
        Shape[i]->setGeometry(inset, top, twips::toPx(8520), height);
        // The heading and its text sit together in the middle of the frame.
        const int headingTop = top + (height - content[i]) / 2;
        const int headingHeight = heading[i]->sizeHint().height();
        heading[i]->setGeometry(twips::toPx(180), headingTop, twips::toPx(6900), headingHeight);
        const int bodyTop = headingTop + headingHeight;
        description[i]->setGeometry(descriptionLeft, bodyTop, descriptionWidth,
                                    content[i] - headingHeight);
        deleteButton[i]->setGeometry(
            QRect(QPoint(twips::toPx(7245), top + (height - button.height()) / 2), button));
        // A 60-twip gap follows each frame; only the five between sections are counted in spare.
        top += height + gap;
    }

    // The month section's row: year box, "年", month box and its text.
    const int rowTop = description[5]->y();
    // Sets a widget at the row's top and height and returns the next left edge, 50 twips past its
    // right side.
    const auto place = [&](QWidget* w, int left, int width) {
        w->setGeometry(left, rowTop, width, monthRow);
        return left + width + twips::toPx(50);
    };
    int left =
        place(yearBox, descriptionLeft, qMax(twips::toPx(1050), yearBox->sizeHint().width()));
    left = place(monthTexts[0], left, monthTexts[0]->sizeHint().width());
    left = place(monthBox, left, qMax(twips::toPx(750), monthBox->sizeHint().width()));
    place(monthTexts[1], left, monthTexts[1]->sizeHint().width());
}

// Runs a seam only when it is set, so an empty function does nothing instead of throwing
// bad_function_call.
void FormDataDelete::call(const std::function<void()>& seam) {
    if (seam)
        seam();
}

// The four colours are kept as members so each picker can repaint one role and pass the rest
// unchanged; the spin boxes take the heading colour as their base and the text colour for their
// digits.
void FormDataDelete::applyColours(const QColor& headings, const QColor& texts, const QColor& back,
                                  const QColor& frames) {
    m_headings = headings;
    m_texts = texts;
    m_back = back;
    m_frames = frames;
    const auto paint = [](QWidget* w, QPalette::ColorRole role, const QColor& colour) {
        QPalette pal = w->palette();
        pal.setColor(role, colour);
        w->setPalette(pal);
    };
    paint(panel, QPalette::Window, back);
    for (int i = 0; i < 6; ++i) {
        paint(heading[i], QPalette::WindowText, headings);
        paint(description[i], QPalette::WindowText, texts);
        paint(Shape[i], QPalette::WindowText, frames);
    }
    for (QLabel* label : monthTexts)
        paint(label, QPalette::WindowText, texts);
    for (QSpinBox* box : {yearBox, monthBox}) {
        paint(box, QPalette::Base, headings);
        paint(box, QPalette::Text, texts);
    }
    colourButton[0]->setColour(headings);
    colourButton[1]->setColour(texts);
    colourButton[2]->setColour(frames);
    colourButton[3]->setColour(back);
}

bool FormDataDelete::ask(const QString& question) {
    return m_services.dialogs.askYesNo(this, question);
}

void FormDataDelete::warn(const QString& text) {
    m_services.dialogs.inform(this, text, Dialogs::Icon::Warning);
}

void FormDataDelete::deleteAllFiles() {
    if (!ask(QStringLiteral("本当にすべてのﾌｧｲﾙを削除しますか？")))
        return;
    using RecordDeletion::FileKind;
    struct Step {
        FileKind kind;
        QString done;
        QString none;
    };
    const std::array<Step, 4> steps{{
        {FileKind::Logs,
         QStringLiteral("すべての稼動状況ファイル・累積稼動状況ファイルを削除しました。"),
         QStringLiteral(
             "稼動状況ファイル もしくは 累積稼動状況ファイルは作成されていませんでした。")},
        {FileKind::Jobs, QStringLiteral("すべての稼動内容ファイルを削除しました。"),
         QStringLiteral("稼動内容ファイルは作成されていませんでした。")},
        {FileKind::UsedFiles, QStringLiteral("すべての使用ファイルを削除しました。"),
         QStringLiteral("使用ファイルは作成されていませんでした。")},
        {FileKind::DiskSnapshots, QStringLiteral("すべてのディスク容量ファイルを削除しました。"),
         QStringLiteral("ディスク容量ファイルは作成されていませんでした。")},
    }};
    const QString dir = paths::ProgramDir();
    // All four kinds are tried in turn, and each gives its own warning box, whether its files were
    // deleted or none existed.
    for (const Step& step : steps)
        warn(RecordDeletion::deleteFiles(step.kind, dir).done() ? step.done : step.none);
    m_host.changed(RecordChange::RecordFiles);
}

void FormDataDelete::deleteAveragePeriod() {
    // While the description shows the no-period line, the press only informs; nothing is asked or
    // deleted.
    if (description[1]->text() == kNoPeriod) {
        m_services.dialogs.inform(this, kNoPeriod);
        return;
    }
    if (!ask(QStringLiteral("本当に任意期間データを削除しますか？")))
        return;
    SettingsStore& store = m_services.store;
    bool missing = false;
    {
        SettingsStore::Transaction transaction(store);
        // All four keys go in one transaction; a key that fails to delete only sets missing, so
        // the others are still removed and the changes committed.
        for (QLatin1StringView key : {storekeys::DataKeepDay, storekeys::Average,
                                      storekeys::AverageDivideTime, storekeys::AverageStartDay}) {
            try {
                store.deleteKey(sections::Data, key);
            } catch (const SettingsError&) {
                missing = true;
            }
        }
        // The next saved run starts a new period.
        store.writeInt(sections::Data, residentkeys::AverageStartDayHozonCheck, 0);
        transaction.commit();
    }
    // With the description reset, a second press takes the early return above.
    description[1]->setText(kNoPeriod);
    m_host.changed(RecordChange::StatusFigures);
    if (missing)
        warn(kAlreadyGone);
    else
        m_services.dialogs.inform(this, QStringLiteral("任意期間データを削除しました。"));
}

void FormDataDelete::deleteLongestRun() {
    if (description[2]->text() == kNoLongest) {
        m_services.dialogs.inform(this, QStringLiteral("最長稼動時間は記録されていません。"));
        return;
    }
    if (!ask(QStringLiteral("本当に最長稼動時間を削除しますか？")))
        return;
    SettingsStore& store = m_services.store;
    bool missing = false;
    {
        SettingsStore::Transaction transaction(store);
        // The check is set to 1 before the value is deleted, within the same transaction.
        store.writeInt(sections::Data, storekeys::MostLongTimeCheck, 1);
        try {
            store.deleteKey(sections::Data, storekeys::MostLongTime);
        } catch (const SettingsError&) {
            missing = true;
        }
        transaction.commit();
    }
    // While the check is 1 the status view shows no longest run.
    m_host.changed(RecordChange::StatusFigures);
    description[2]->setText(kNoLongest);
    if (missing)
        warn(kAlreadyGone);
    else
        m_services.dialogs.inform(this, QStringLiteral("最長稼動時間を削除しました"));
}

void FormDataDelete::deleteAllData() {
    if (!ask(QStringLiteral("本当にすべてのデータを削除しますか？")))
        return;
    // The host hears DeletingAll before the store is emptied and AllDeleted afterwards, even when
    // the deletion threw.
    m_host.changed(RecordChange::DeletingAll);
    try {
        RecordDeletion::deleteAllData(m_services.store);
    } catch (const SettingsError&) {
        // Each item is tried on its own; a store that fails as a whole has
        // nothing more to lose here.
    }
    m_host.changed(RecordChange::AllDeleted);
    // Both lines are rebuilt from the store, so they show whatever survived a failed deletion.
    description[1]->setText(averageLine(m_services.store));
    description[2]->setText(longestLine(m_services.store));
    m_services.dialogs.inform(this, QStringLiteral("すべてのデータを削除しました。"));
}

void FormDataDelete::initialise() {
    if (!ask(QStringLiteral("本当にプログラムを初期化しますか？")))
        return;
    try {
        m_services.store.deleteAll();
        m_services.dialogs.inform(this,
                                  QStringLiteral("初期化に成功しました。プログラムを終了します。"));
    } catch (const SettingsError&) {
        m_services.dialogs.inform(
            this,
            QStringLiteral("予期せぬエラーが発生しました。プログラムを初期化できませんでした。"),
            Dialogs::Icon::Critical);
    }
    // The process ends whether initialisation worked or failed; declining the question is the only
    // way to stay running.
    call(endProcess);
}

void FormDataDelete::deleteMonth() {
    const QString y = QString::number(yearBox->value());
    const QString m = QString::number(monthBox->value());
    if (!ask(QStringLiteral("本当に") + y + QStringLiteral("年") + m +
             QStringLiteral("月の累積稼動時間をクリアしますか？")))
        return;
    try {
        // A key that cannot be deleted is reported as already gone, and the host is then not told
        // of any change.
        m_services.store.deleteKey(sections::Data, MonthKey(yearBox->value(), monthBox->value()));
    } catch (const SettingsError&) {
        warn(kAlreadyGone);
        return;
    }
    m_host.changed(RecordChange::MonthTotal);
    m_services.dialogs.inform(this, y + QStringLiteral("年") + m +
                                        QStringLiteral("月の累積稼動時間をクリアしました。"));
}

// Uses only its arguments, not the window's members; the switch covers the four kinds, and what
// stays empty for any other value.
void FormDataDelete::deleteFilesCommand(Services& services, QWidget* parent,
                                        RecordDeletion::FileKind kind) {
    using RecordDeletion::FileKind;
    QString what;
    switch (kind) {
    case FileKind::Logs:
        what = QStringLiteral("稼動状況ファイル");
        break;
    case FileKind::Jobs:
        what = QStringLiteral("稼動内容ファイル");
        break;
    case FileKind::UsedFiles:
        what = QStringLiteral("使用ファイル");
        break;
    case FileKind::DiskSnapshots:
        what = QStringLiteral("ディスク容量ファイル");
        break;
    }
    if (!services.dialogs.askYesNo(parent, QStringLiteral("本当にすべての") + what +
                                               QStringLiteral("を削除しますか？")))
        return;
    const RecordDeletion::Outcome outcome = RecordDeletion::deleteFiles(kind, paths::ProgramDir());
    // The logs have always been reported as deleted even when there were none.
    if (kind == FileKind::Logs || outcome.done())
        services.dialogs.inform(parent, QStringLiteral("すべての") + what +
                                            QStringLiteral("を削除しました。"));
    else
        services.dialogs.inform(
            parent,
            QStringLiteral("すでにファイルは削除されたか、ファイルは作成されていませんでした。"),
            Dialogs::Icon::Warning);
}

// For each role value_or writes the stored value if there is one, else the current colour
// converted back, all in one transaction with the placement.
void FormDataDelete::writeSettings() {
    SettingsStore& store = m_services.store;
    SettingsStore::Transaction transaction(store);
    savePlacement(store, sections::Settings, residentkeys::DataDeleteTop,
                  residentkeys::DataDeleteLeft);
    const auto setting = [this](std::size_t i, const QColor& colour) {
        return m_storedColours[i].value_or(vbcolor::fromQColor(colour));
    };
    store.writeColor(sections::Settings, residentkeys::DataDeleteRColor, setting(0, m_headings));
    store.writeColor(sections::Settings, residentkeys::DataDeleteHColor, setting(1, m_texts));
    store.writeColor(sections::Settings, residentkeys::DataDeleteBColor, setting(2, m_back));
    store.writeColor(sections::Settings, residentkeys::DataDeleteShapeColor, setting(3, m_frames));
    transaction.commit();
}

void FormDataDelete::closeEvent(QCloseEvent* event) {
    try {
        // Store errors are swallowed so the window still closes.
        writeSettings();
    } catch (const SettingsError&) {
    }
    BorderlessWindow::closeEvent(event);
}

} // namespace zentalo
