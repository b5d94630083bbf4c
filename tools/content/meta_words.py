"""Texts of the settings, daily-task and rating popups and the dungeon screens: (key, English, Portuguese)."""

META_WORDS = (
    # Settings popup.
    ("UISettingForm_popup_bg_title_text", "Settings", "Configurações"),
    ("UISettingForm_ambinence_switch_text", "Music", "Música"),
    ("UISettingForm_sound_effect_switich_text", "Sound effects", "Efeitos sonoros"),
    ("UISettingForm_language_text", "Language", "Idioma"),
    # The current language's own name, shown between the arrows.
    ("UISettingForm_language_name", "English", "Português"),
    ("UISettingForm_rate_us_btn_text", "Rate us", "Avalie-nos"),
    ("UISettingForm_privacy_btn_text", "Privacy", "Privacidade"),
    # Daily-task popup.
    ("UIDailyTaskForm_Root_taskTitle", "Daily task {0}/{1}", "Tarefa diária {0}/{1}"),
    ("UIDailyTaskForm_receiveBtn_text", "Claim", "Resgatar"),
    # Rating popup.
    ("UIRatingForm_Title", "Rate the game", "Avalie o jogo"),
    ("UIRatingForm_RatingText", "Enjoying the battles?\nTell us with a few stars!",
     "Está curtindo as batalhas?\nDeixe a sua avaliação!"),
    ("UIRatingForm_SubmitText", "Submit", "Enviar"),
    # Dungeon page.
    ("UIMainForm_DungeonsTitle", "Dungeons", "Masmorras"),
    ("UIDungeonsForm_zombie_rush_zombie_rush_name", "Zombie Rush", "Horda Zumbi"),
    ("UIDungeonsForm_zombie_rush_lock_timeline_text", "Reach enemy age 3 to unlock",
     "Alcance a era inimiga 3 para desbloquear"),
    ("UIDungeonsForm_legends_legends_name", "Legends", "Lendas"),
    ("UIDungeonsForm_legends_lock_timeline_text", "Reach enemy age 5 to unlock",
     "Alcance a era inimiga 5 para desbloquear"),
    ("UIDungeonsForm_zombie_rush_enter_btn_Text", "Enter", "Entrar"),
    ("UIDungeonsForm_legends_enter_btn_Text", "Enter", "Entrar"),
    ("UIDungeonsForm_adapt_dungeon_keys_info", "Keys refill every day.\nEach victory uses one key.",
     "As chaves recarregam todo dia.\nCada vitória usa uma chave."),
    ("UIDungeonsForm_adapt_coming_soon_word", "More dungeons coming soon", "Mais masmorras em breve"),
    # Zombie-rush prepare screen.
    ("UIZombieRushPrepareForm_popup_bg_title", "Zombie Rush", "Horda Zumbi"),
    ("UIZombieRushPrepareForm_ad_not_ready_info_ad_not_ready_text", "The video is not ready yet. Try again later.",
     "O vídeo ainda não está pronto. Tente mais tarde."),
    ("UIZombieRushPrepareForm_reward_reward_text", "Reward", "Recompensa"),
    # The two-character sequence backslash, n becomes a line break on the button.
    ("UIZombieRushPrepareForm_auto_complete", "Auto\\nComplete", "Vitória\\nAutomática"),
    ("UIZombieRushPrepareForm_battle_btn_battle_btn_text", "Enter", "Entrar"),
    ("UIZombieRushPrepareForm_level_caption", "Level", "Nível"),
    # Legends prepare screen.
    ("UILegendsPrepareForm_battle_btn_battle_btn_text", "Fight", "Lutar"),
    ("UILegendsPrepareForm_ad_not_ready_info_ad_not_ready_text", "The video is not ready yet. Try again later.",
     "O vídeo ainda não está pronto. Tente mais tarde."),
    ("UILegendsPrepareForm_complete_text", "Completed", "Concluído"),
)
