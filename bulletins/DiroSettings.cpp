/*
 * These defaults apply before DIRO.CNF overrides them: each TEMP part marker is its part name.
 */
#include "bulletins/DiroSettings.h"

#include "base/CodePage.h"

tDiroSettings::tDiroSettings() {
  for (int part = 1; part <= 4; ++part) {
    OrgSecHead[part] = kTempPartName[part];
    SecHead[part] = OrgSecHead[part] + " ";
    Subject[part] = OrgSecHead[part] + ":{yyyymmdd-hh}";
  }
  SLOYOrgSecHead = txt("СЛОЙ");
  LayerCaption = SLOYOrgSecHead;
  // The subjects of tags 5 ... 8 use their own fixed words, not the product names.
  Subject[5] = "SLOY:{yyyymmdd-hh}";
  Subject[6] = "PRIZ:{yyyymmdd-hh}";
  Subject[7] = "IUK:{yyyymmdd-hh}";
  Subject[8] = "IUS:{yyyymmdd-hh}";
}
