#pragma once

#include "CheckList.h"
#include "FormRecorder.h"
#include "Recorder.h"
#include "StoreValues.h"
#include "WindowTest.h"

#include <QListWidget>
#include <QMenu>
#include <memory>

namespace zentalo::test {

// Which of the two recorders a test row is about.
enum class Kind { Job, UseFail };

// A recorder window on the shared window-test services: the recorder is
// loaded as the program loads it (over the fake window list or the fake
// recently-used list) and the window made on it. The run started at
// 09:05:00 on 25 June 2002; the resident window shows green on navy.
// A test class calls setUpRecorderTest() in init() and
// tearDownRecorderTest() in cleanup().
class RecorderWindowTest : public WindowTest {
protected:
    static constexpr double kRunStart = 37432.3784722222;
    static inline const QColor kResidentText{0, 255, 0};
    static inline const QColor kResidentBack{0, 0, 128};

    void setUpRecorderTest();
    void tearDownRecorderTest();

    // Loads the recorder of `kind` and makes its window, shown.
    FormRecorder* open(Kind kind);
    static const RecorderKind& recorderKind(Kind kind);
    // "Job" or "UseFail": the prefix of the kind's sections.
    static QString prefix(Kind kind);

    void put(const StoreValues& values) { writeValues(*m_store, values); }
    // The stored value of "Section/Key"; "<absent>" when there is none.
    QString get(const QString& where) const;
    // A saved run as the end of a run writes it.
    void writeSavedRun(Kind kind, int run, const QStringList& items, double start, double end);
    void writeWorkingCopy(Kind kind, const QStringList& items, const QString& last);
    void writeAutoSave(Kind kind, const QStringList& items, const QString& last);
    // The texts of a list's rows, and the rows that are ticked.
    static QStringList rows(const QListWidget* list);
    static QList<int> ticked(const QListWidget* list);
    static void tick(QListWidget* list, int row);
    // The pointer comes over `widget`.
    static void enter(QWidget* widget);

    std::unique_ptr<Recorder> m_recorder;
    std::unique_ptr<FormRecorder> m_window;
    ModuleHost::ResidentColours m_residentColours{kResidentText, kResidentBack};
    QMenu m_fileMenu;
};

} // namespace zentalo::test

Q_DECLARE_METATYPE(zentalo::test::Kind)
