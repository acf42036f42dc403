#pragma once

// What screen readers are told the program's own windows are: the main window
// a frame (a plain widget would be read as a filler) and the closing report an
// alert (a plain dialog would not be announced as one). Installed once; each
// window calls it as it is built.
void InstallAccessibleRoles();
