#pragma once
// --watch: publishes again whenever the round's results file is replaced
// (rezudid's "Vysledky" writes it under a temporary name and renames it
// into place; an editor may write it in place).  The folder is watched
// with inotify for that name being moved in or closed after writing;
// events that follow each other within a moment are taken as one.  It
// ends only with the program (Ctrl+C), or when the folder cannot be watched.
// With journalFile (in the same folder), every change of the session's
// table journal (the tables' results, appended in place) publishes too.

#include <functional>
#include <iosfwd>
#include <string>

namespace vyvesit {

// Watches the folder of resultsFile, says so on out, publishes once and
// again after every replacement of the file.  Returns publish's code when
// the first publication gives 1 (arguments or files a director must mend
// first), and 1 when the folder cannot be watched (the reason on err);
// otherwise only Ctrl+C ends it.
int watchResultsFile(const std::string& resultsFile, const std::function<int()>& publish, std::ostream& out,
                     std::ostream& err, const std::string& journalFile = {});

}  // namespace vyvesit
