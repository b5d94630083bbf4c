"""Screen texts of the forms.

SCREEN_WORDS: texts found by word name, (name, English, Portuguese). UI_WORDS: texts found by
word id, (id, name, English, Portuguese).

Forms look them up by id through the localization package; the dictionaries carry the names
under "dic" and the id -> name map under "ids"."""

SCREEN_WORDS = (
    ("UIMainForm_BattleTitle", "Enemy Age", "Era Inimiga"),
    ("UIMainForm_ShopTitle", "Shop", "Loja"),
    ("UIMainForm_collected_coin_collected_coin_desc", "Battle coins", "Moedas da batalha"),
    ("UIMainForm_Tab_Dungeons", "Dungeons", "Masmorras"),
    ("UIMainForm_Tab_Upgrade", "Upgrade", "Melhorar"),
    ("UIMainForm_Tab_Battle", "Battle", "Batalha"),
    ("UIMainForm_Tab_Improve", "Improve", "Evoluir"),
    ("UIMainForm_Tab_Shop", "Shop", "Loja"),
    ("UIBattlePrepareForm_go_in_btn_Text", "BATTLE", "BATALHAR"),
    ("UIBattlingForm_battle_target_info_target_info_text", "Defeated {0}/{1}", "Derrotados {0}/{1}"),
    ("UIBattlingForm_ad_not_ready_info_ad_not_ready_text", "No video available right now", "Nenhum vídeo disponível agora"),
    ("UIBattlingForm_collected_coin_collected_coin_desc", "Coins", "Moedas"),
    ("UIBattleText_1", "Extra coins!", "Moedas extras!"),
    ("UIBattleText_2", "Critical!", "Crítico!"),
    ("UIBattleText_3", "Blocked!", "Bloqueado!"),
    ("UIBattlePauseForm_Title", "Paused", "Pausado"),
    ("UIBattlePauseForm_popup_bg_end_text", "End the battle now?\nCoins collected so far are kept.",
     "Encerrar a batalha agora?\nAs moedas coletadas ficam com você."),
    ("UIBattlePauseForm_go_in_btn_text", "End battle", "Encerrar"),
    ("UISettlementForm_popup_bg_title_text1", "Battle Rewards", "Recompensas"),
    ("UISettlementForm_popup_bg_title_text2", "Zombie Rush Cleared!", "Investida Vencida!"),
    ("UISettlementForm_popup_bg_title_text3", "Legend Conquered!", "Lenda Conquistada!"),
    ("UISettlementForm_collect_btn_Text", "Collect", "Coletar"),
    ("UISettlementForm_ad_not_ready_info_ad_not_ready_text", "No video available right now", "Nenhum vídeo disponível agora"),
    ("UISettlementForm_goin_goin_text", "Collect x{0}", "Coletar x{0}"),
)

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
