#pragma once

#include <QString>
#include <QStringList>

// The files of the "Other" interface language ("Kivra_Lang.txt", "Kivra_Help.htm") are
// looked for in these folders, in this order: the working folder, so that an operator's
// own translation beside the show wins; the program's installed data folder
// (<prefix>/share/kivra, found from the executable); the executable's own folder, where
// the build puts the shipped files so that a program run from the build tree finds them.
QStringList otherLanguageFolders();

// The first of those folders that holds fileName, as a path; when none does, the path in
// the working folder ("./" + fileName), so that a message about it names where an
// operator would put it.
QString otherLanguageFile(const QString &fileName);

// Whether otherLanguageFile(fileName) names a file that exists.
bool otherLanguageFileExists(const QString &fileName);
