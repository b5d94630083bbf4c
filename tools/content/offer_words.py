"""Texts of the shop page and the offer popups: by word id (id, name, English, Portuguese) and by
name (name, English, Portuguese)."""

OFFER_UI_WORDS = [
    (463, "UIShopItemCell_buyBtn4_price", "FREE", "GRÁTIS"),
    (515, "UIShopForm_UIShopItemCell_free_next_free_time_text", "Next free ticket in", "Próximo bilhete grátis em"),
    (545, "UITipsForm_LackGems", "Not enough gems", "Gemas insuficientes"),
]

OFFER_WORDS = [
    ("UIShopGemGift_Title", "Free Gems", "Gemas Grátis"),
    ("UIShopGemGift_Desc", "per video", "por vídeo"),
    ("UIShopForm_CoinsTitle", "Coins", "Moedas"),
    ("UIShopForm_TicketsTitle", "Skip-Ad Tickets", "Bilhetes sem Vídeo"),
    ("UIShopItemCell_Title", "Free Ticket", "Bilhete Grátis"),
    ("UIShopItemCell_Desc", "Use it in place of any video.\nA new one every 3 days.",
     "Use no lugar de qualquer vídeo.\nUm novo a cada 3 dias."),
    ("UIPrivilegeForm_TitleText", "Privilege Cards", "Cartões de Privilégio"),
    ("UIPrivilegeForm_WeekText", "Week Card", "Cartão Semanal"),
    ("UIPrivilegeForm_MonthText", "Month Card", "Cartão Mensal"),
    ("UIPrivilegeForm_InstantText", "At once", "Na hora"),
    ("UIPrivilegeForm_DailyText", "Every day while active", "Todo dia enquanto ativo"),
    ("UIPrivilegeForm_DescText", "Lasts {0} days", "Dura {0} dias"),
    ("UIPrivilegeForm_NotActiveText", "Not active", "Inativo"),
    ("UIStarterPackageForm_TitleText", "Starter Package", "Pacote Inicial"),
    ("UIStarterPackageForm_ClaimText", "Claim", "Coletar"),
    ("UISevenDaysCell_day_bg_day", "Day", "Dia"),
]


def add(d, ids):
    """Adds every word to the dictionary d and the id words to the id -> name map."""
    for word_id, name, en, pt in OFFER_UI_WORDS:
        d.add(name, en, pt)
        ids[str(word_id)] = name
    for name, en, pt in OFFER_WORDS:
        d.add(name, en, pt)
