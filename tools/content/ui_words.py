"""Screen texts of the forms, by word id and word name: (id, name, English, Portuguese).

Forms look them up by id through the localization package; the dictionaries carry the names
under "dic" and the id -> name map under "ids"."""

TERMS = "https://quillo.example/terms"
PRIVACY = "https://quillo.example/privacy"

UI_WORDS = [
    (464, "UIShopForm_ad_not_ready_info_ad_not_ready_text", "The video is not ready yet. Please try again later.",
     "O vídeo ainda não está pronto. Tente novamente mais tarde."),
    (509, "UIAgreementForm_popup_bg_title", "Welcome", "Bem-vindo"),
    (510, "UIAgreementForm_popup_bg_des",
     "Before you start, please read our "
     "<link=\"" + TERMS + "\"><color=#7FD3FF>Terms of Service</color></link> and "
     "<link=\"" + PRIVACY + "\"><color=#7FD3FF>Privacy Policy</color></link>.\n\n"
     "They explain how the game works, what we store on your device and your rights. "
     "Tap Accept to agree and start playing.",
     "Antes de começar, leia os nossos "
     "<link=\"" + TERMS + "\"><color=#7FD3FF>Termos de Serviço</color></link> e a "
     "<link=\"" + PRIVACY + "\"><color=#7FD3FF>Política de Privacidade</color></link>.\n\n"
     "Eles explicam como o jogo funciona, o que guardamos no seu aparelho e os seus direitos. "
     "Toque em Aceitar para concordar e começar a jogar."),
    (511, "UIAgreementForm_Accept_Text", "Accept", "Aceitar"),
    (512, "UIAgreementForm_TermsService_Text", "Terms of Service", "Termos de Serviço"),
    (513, "UIAgreementForm_PrivacyPolicy_Text", "Privacy Policy", "Política de Privacidade"),
]
