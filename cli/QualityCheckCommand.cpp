#include "cli/QualityCheckCommand.h"

#include "base/CodePage.h"
#include "base/Error.h"
#include "base/FileUtils.h"
#include "checkdata/RejectFlagsFile.h"
#include "cli/ConsolePrompt.h"
#include "model/UAMessage.h"
#include "qc/QualityChecks.h"

int RunQualityCheckCommand(TUAMessage& message, std::ostream& out) {
  message.SetPartI(false);
  if (!message.LoadAscent())
    throw EAeroError(DisplayPath(message.Ascent.SourceFile) +
                     txt(": уровни зондирования не загружены"));
  // Values the operator has flagged out in the check window are left out, as
  // the window leaves them out.
  const std::string saved = ChangeFileExt(message.Ascent.SourceFile, ".rjII");
  if (FileExists(saved) && FileSizeOf(saved) > 0) (void)LoadRejectFlags(message, saved);
  const std::vector<tQcFinding> findings = RunQualityChecks(QcProfileOf(message));
  for (const tQcFinding& f : findings) out << ConsoleText(FormatQcFindingLine(f)) << "\n";
  return findings.empty() ? kQcNoFinding : kQcFindings;
}
