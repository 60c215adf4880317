/* Ids of the library's dialog templates and their controls (read by the library's code and by
   its resource script, so only #defines here). */
#pragma once
#define IDD_CHOICE 903
#define IDD_INPUT 904
#define IDC_DIALOG_PROMPT 1001
#define IDC_DIALOG_FIELD 1002 /* the choice list; the input combo box */
