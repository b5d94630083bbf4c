"""Texts the layouts of the battle and its screens name by key, beyond the screens' own words:
(key, English, Portuguese)."""

BATTLE_SCREEN_WORDS = (
    ("UIBattlePauseForm_back_btn_text", "Go back", "Voltar"),
    ("UIBattlePrepareForm_privilege_btn_caption", "VIP", "VIP"),
    ("UIBattlePrepareForm_starter_package_btn_caption", "Starter", "Inicial"),
    ("UIBattlePrepareForm_piggy_bank_btn_caption", "Piggy", "Cofrinho"),
    ("UIBattlePrepareForm_piggy_bank_btn_piggyMaxValue", "MAX", "MÁX"),
    ("UIMainForm_speed_up_btn_speed_text", "x1.5", "x1,5"),
    ("UIUpdateResourceForm_loading_text", "Loading…", "Carregando…"),
)
