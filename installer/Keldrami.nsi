; The Keldrami installer: the program folder in Program Files, a Start-menu shortcut, a start at
; logon for the installing user, and an uninstaller that ends the running program first.
; Built by the win64 preset:
; makensis -DVERSION=x.y.z -DDIST=<program folder> -DICON=<icon> -DOUTFILE=<setup.exe> Keldrami.nsi
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"

!define PRODUCT "Keldrami"
!define PROGRAM "Keldrami.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"
; The running program watches for this file in its folder and ends itself when it appears.
!define END_FLAG "uninstall.flag"
; How long the program gets to save and end, in steps of a tenth of a second.
!define END_WAIT_STEPS 100

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
; Installing again goes where the last installation went.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "${PRODUCT}"
VIAddVersionKey "LegalCopyright" "Copyright (C) ${PRODUCT}"
VIAddVersionKey "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

; Ends a running Keldrami.exe of the program folder through its flag file and waits for it: a
; running executable can be neither opened for writing nor deleted. Leaves $0 "ended" or "running".
!macro END_PROGRAM prefix
Function ${prefix}EndProgram
  StrCpy $0 "ended"
  IfFileExists "$INSTDIR\${PROGRAM}" 0 done
  ClearErrors
  FileOpen $1 "$INSTDIR\${END_FLAG}" w
  IfErrors +2
    FileClose $1
  StrCpy $2 0
  ${Do}
    ClearErrors
    FileOpen $1 "$INSTDIR\${PROGRAM}" a
    ${IfNot} ${Errors}
      FileClose $1
      ${Break}
    ${EndIf}
    ${If} $2 >= ${END_WAIT_STEPS}
      StrCpy $0 "running"
      ${Break}
    ${EndIf}
    Sleep 100
    IntOp $2 $2 + 1
  ${Loop}
  ; Left behind, the flag would end the next start at once.
  Delete "$INSTDIR\${END_FLAG}"
done:
FunctionEnd
!macroend
!insertmacro END_PROGRAM ""
!insertmacro END_PROGRAM "un."

Function .onInit
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

Section "Keldrami"
  SetShellVarContext current
  Call EndProgram
  ${If} $0 == "running"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running and cannot be replaced. Please try again." /SD IDOK
    Abort
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${DIST}/${PROGRAM}"
  File "${DIST}/settings.sqlite"
  File "${DIST}/actmondb.sqlite"
  SetOutPath "$INSTDIR\Skins"
  File "${DIST}/Skins/*"
  ; For the administrator to copy into the central store of Group Policy or to Intune.
  SetOutPath "$INSTDIR\PolicyDefinitions"
  File "${DIST}/PolicyDefinitions/Keldrami.admx"
  SetOutPath "$INSTDIR\PolicyDefinitions\en-US"
  File "${DIST}/PolicyDefinitions/en-US/Keldrami.adml"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}"
  WriteRegStr HKCU "${RUN_KEY}" "${PRODUCT}" '"$INSTDIR\${PROGRAM}"'

  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Call un.EndProgram
  ${If} $0 == "running"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} is still running and cannot be removed. Please try again." /SD IDOK
    Abort
  ${EndIf}

  Delete "$INSTDIR\${PROGRAM}"
  Delete "$INSTDIR\settings.sqlite"
  Delete "$INSTDIR\actmondb.sqlite"
  RMDir /r "$INSTDIR\Skins"
  RMDir /r "$INSTDIR\PolicyDefinitions"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  ; The settings and the activity log are the user's: kept unless the user says otherwise.
  MessageBox MB_YESNO|MB_ICONQUESTION|MB_DEFBUTTON2 \
    "Remove your ${PRODUCT} settings and activity log as well ($APPDATA\${PRODUCT})?" /SD IDNO IDNO keepData
  RMDir /r "$APPDATA\${PRODUCT}"
keepData:
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  ; Last, so that an entry is left as long as anything else is.
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
