/* The Python console dialog and its controls. Plain #defines for the resource compiler. */
#ifndef MORVI_CONSOLE_IDS_H
#define MORVI_CONSOLE_IDS_H

#define IDD_CONSOLE 900
#define IDC_CONSOLE_OUTPUT 1001
#define IDC_CONSOLE_INPUT 1002
#define IDC_CONSOLE_EVAL 1003
#define IDC_CONSOLE_CLEAR 1004
#define IDC_CONSOLE_INPUT_LABEL 2000
#define IDC_CONSOLE_OUTPUT_LABEL 2001

#endif
