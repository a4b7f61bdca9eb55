; The installer of KeshArborix for Windows (makensis, from tools/package-windows): it installs for
; the current user, needing no administrator, into %LOCALAPPDATA%\Programs\KeshArborix, adds a
; Start-menu entry and an entry in the list of installed programs, and its uninstaller removes what
; it installed. The presets in the registry and Explorer's verb are the user's: the window's
; «Проводник» page removes the verb.
; Defined by the caller: VERSION, STAGE (the unpacked package's folder), OUTFILE.
; A 64-bit installer for a 64-bit program (and Wine without its 32-bit half runs it too).
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
Name "KeshArborix ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\KeshArborix"
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KeshArborix"

!include "MUI2.nsh"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "KeshArborix"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "${STAGE}\kesharborix.exe"
  File "${STAGE}\kesharborix.com"
  File "${STAGE}\KeshArborix.css"
  File "${STAGE}\kesharborix.html"
  File "${STAGE}\LICENSE.txt"
  SetOutPath "$INSTDIR\translations"
  File "${STAGE}\translations\qtbase_ru.qm"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\KeshArborix.lnk" "$INSTDIR\kesharborix.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "KeshArborix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\kesharborix.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\KeshArborix.lnk"
  Delete "$INSTDIR\translations\qtbase_ru.qm"
  RMDir "$INSTDIR\translations"
  Delete "$INSTDIR\kesharborix.exe"
  Delete "$INSTDIR\kesharborix.com"
  Delete "$INSTDIR\KeshArborix.css"
  Delete "$INSTDIR\kesharborix.html"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
