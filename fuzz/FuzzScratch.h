#pragma once

#include <QByteArray>
#include <QString>

// One temporary folder per fuzzing process, removed when the process ends.
// Inputs are many and short-lived; keeping them all under one folder makes
// the clean-up after each run a single removal.
namespace zentalo::fuzz {

// The process's folder, made on first use.
const QString& scratchFolder();

bool writeFile(const QString& path, const char* data, size_t size);
QByteArray readFile(const QString& path);

// Everything below `folder`, as paths relative to it ("a", "a/b", ...),
// symbolic links listed but not followed.
QStringList entriesBelow(const QString& folder);

} // namespace zentalo::fuzz
