#pragma once

#include "FormRecorder.h"

namespace zentalo {

// The window of the used-file recorder ("使用ファイル"): the documents the
// user opened, with the option that records a document once.
class FormUseFail : public FormRecorder {
    Q_OBJECT

public:
    // `recorder` records the documents used (a UsedFileSource).
    FormUseFail(Services& services, ModuleHost& host, Recorder& recorder,
                QWidget* parent = nullptr);

protected:
    QString notice() const override;
};

} // namespace zentalo
