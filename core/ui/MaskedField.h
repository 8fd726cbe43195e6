#pragma once

class QLineEdit;

// The "dd/mm/yy" date field of every window: the mask "99/99/99" with "_" in the empty
// places, and a click into the field while it is empty puts the cursor at its first place,
// wherever the click lands. Without that, a click into the right half of an empty field leaves
// the cursor near the mask's end, where the digits typed next have no place and are dropped
// without a word. A field with digits in it keeps the cursor where the click puts it.
// Installed once per field (calling again only sets the mask again).
void SetDateMask(QLineEdit* edit);
