// The questions and rules of named sets of settings the user saves: graphic-ephemeris
// templates and orb sets. Both kinds ask the same way before a set is overwritten and refuse
// a name in the same words.
#pragma once

#include <QString>

#include "core/store/ge_template.h"

namespace kes {

// The question before a set is overwritten, in the program's message box with Yes and No;
// Enter answers No. True for Yes.
bool MayOverwrite(const QString& question);

// A confirmation for SaveTemplate: MayOverwrite with its question.
TConfirm OverwriteQuestion();

// Why a name typed for a set cannot name its file, in the words both kinds show: a name that
// holds a character no file name of the set's folder may hold (: ? \ / the double quote * < >
// | or a control character) or "..". Empty when the name may be used (a name of blanks or
// dots alone is the caller's case: each kind has its own words for it).
QString SetNameProblem(const QString& name);

}  // namespace kes
