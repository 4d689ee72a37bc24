#pragma once

#include "FormRecorder.h"

namespace zentalo {

// The window of the operation-content recorder ("稼動内容"): the titles of
// the windows the user worked in, with the recorder's four options and the
// deletions of browser, folder and help windows.
class FormJob : public FormRecorder {
    Q_OBJECT

public:
    // `recorder` records the window titles (a WindowTitleSource).
    FormJob(Services& services, ModuleHost& host, Recorder& recorder, QWidget* parent = nullptr);

    // The kinds of item the window deletes at once, by the end or the third
    // character of the title, as the questions before the deletions say.
    static bool isBrowserItem(const QString& item);
    static bool isFolderItem(const QString& item);
    static bool isHelpItem(const QString& item);

protected:
    QString notice() const override;
    void optionChanged(int index, bool on) override;
};

} // namespace zentalo
