; The Windows installer: per user, without administrator rights, into
; %LOCALAPPDATA%\Programs\Tallymint, with a Start-menu shortcut, the preset files' association
; and an entry in the system's list of programs. packaging/Installer.cmake runs it as
;   makensis -INPUTCHARSET UTF8 -DVERSION=0.07c -DVERSION_WORDS=0.7.3.0 -DSTAGE=folder
;            -DICON=tallymint.ico -DOUTFILE=setup.exe tallymint.nsi
; where the folder holds the programs and the licence as the zip has them.
Unicode true
; The 32-bit stub installs nothing on a 64-bit-only system.
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tallymint"
!define PROGID "Tallymint.Preset"
!define PUBLISHER "The Tallymint developers"

Name "Tallymint ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tallymint"
; An upgrade goes where the earlier one went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Tallymint ${VERSION}"

VIProductVersion "${VERSION_WORDS}"
VIFileVersion "${VERSION_WORDS}"
VIAddVersionKey /LANG=1033 "ProductName" "Tallymint"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "Tallymint ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (c) 2026 ${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\tallymint.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The pages follow the system's language: Japanese on a Japanese system, English elsewhere (the
; first one named is taken where neither fits).
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

LangString PresetFileType ${LANG_ENGLISH} "Tallymint preset file"
LangString PresetFileType ${LANG_JAPANESE} "Tallymint プリセット ファイル"

!macro RemovePrograms FOLDER
  Delete "${FOLDER}\tallymint.exe"
  Delete "${FOLDER}\tallymint-cli.exe"
  Delete "${FOLDER}\LICENSE.txt"
  ; The uninstaller runs from a copy of itself in %TEMP%, started by the uninstall.exe in the
  ; folder, which cannot be deleted until it has exited: given up to five seconds for that.
  StrCpy $R9 0
  ${Do}
    Delete "${FOLDER}\uninstall.exe"
    ${IfNot} ${FileExists} "${FOLDER}\uninstall.exe"
    ${OrIf} $R9 >= 50
      ${ExitDo}
    ${EndIf}
    Sleep 100
    IntOp $R9 $R9 + 1
  ${Loop}
  ; Only when nothing else is left in it: a preset file the user saved there stays.
  RMDir "${FOLDER}"
!macroend

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section
  ; An earlier install in another folder goes, so that one copy and one entry remain.
  ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} $0 != $INSTDIR
    !insertmacro RemovePrograms "$0"
  ${EndIf}

  SetOutPath "$INSTDIR"
  File "${STAGE}/tallymint.exe"
  File "${STAGE}/tallymint-cli.exe"
  File /nonfatal "${STAGE}/LICENSE.txt"
  ; Its presence beside tallymint.exe is what makes the program keep setting.dat in
  ; %APPDATA%\Tallymint rather than beside itself.
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\Tallymint.lnk" "$INSTDIR\tallymint.exe" "" \
    "$INSTDIR\tallymint.exe" 0

  WriteRegStr HKCU "Software\Classes\.tlyp" "" "${PROGID}"
  WriteRegStr HKCU "Software\Classes\.tlyp\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "$(PresetFileType)"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tallymint.exe,0"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" \
    '"$INSTDIR\tallymint.exe" "%1"'

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tallymint"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tallymint.exe,0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0

  ; SHCNE_ASSOCCHANGED: the Explorer shows preset files with their icon at once.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

; The user's own files stay: setting.dat in %APPDATA%\Tallymint and every preset file.
Section Uninstall
  !insertmacro RemovePrograms "$INSTDIR"
  Delete "$SMPROGRAMS\Tallymint.lnk"

  ; The preset files' type goes only while it is still this program's.
  ReadRegStr $0 HKCU "Software\Classes\.tlyp" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue HKCU "Software\Classes\.tlyp" ""
  ${EndIf}
  DeleteRegValue HKCU "Software\Classes\.tlyp\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "Software\Classes\.tlyp\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "Software\Classes\.tlyp"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"

  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
