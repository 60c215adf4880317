/* Ids of the library's dialog templates and their controls (read by the library's code and by
   its resource script, so only #defines here). */
#pragma once
#define IDD_GO_TO_LINE 901
#define IDD_FIND 902
#define IDD_CHOICE 903
#define IDD_INPUT 904
#define IDC_DIALOG_PROMPT 1001
#define IDC_DIALOG_FIELD 1002 /* the choice list; the input combo box */
/* Go to line (901): IDC_DIALOG_PROMPT and IDC_DIALOG_FIELD are its label and edit. */
/* Find and replace (902). */
#define IDC_FIND_SEARCH 1001
#define IDC_FIND_REPLACEMENT 1002
#define IDC_FIND_CASE 1003
#define IDC_FIND_REGEX 1004
#define IDC_FIND_UP 1005
#define IDC_FIND_DOWN 1006
#define IDC_FIND_SEARCH_LABEL 2000
#define IDC_FIND_REPLACEMENT_LABEL 2001
#define IDC_FIND_DIRECTION_LABEL 2002
