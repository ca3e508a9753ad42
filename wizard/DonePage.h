// CDonePage: page 3, "Finish". It has no way back and cannot be closed:
// its Cancel is disabled.
#pragma once

#include "platform/framework/Dialog.h"
#include "platform/framework/Gdi.h"
#include "platform/framework/Static.h"

class CDonePage : public CDialog {
 public:
  explicit CDonePage(CWnd* pParent = nullptr);
  ~CDonePage() override;

  BOOL CreatePage(HWND owner);

  HWND OwnerWindow = nullptr;
  CFont TitleFont;
  CStatic TitleStatic;

 protected:
  DECLARE_MESSAGE_MAP()
  void DoDataExchange(CDataExchange* pDX) override;

 public:
  BOOL OnInitDialog() override;
  void OnOK() override;
};
