"""Texts of the save notice on the tips banner: (key, English, Portuguese)."""

SAVE_WORDS = (
    ("SaveNotice_failed_DiskFull", "Progress can't be saved: disk full", "Progresso não salvo: disco cheio"),
    ("SaveNotice_failed_ReadOnly", "Progress can't be saved: read-only", "Progresso não salvo: sem permissão"),
    ("SaveNotice_failed_Blocked", "Progress can't be saved: file blocked", "Progresso não salvo: arquivo bloqueado"),
    ("SaveNotice_failed_Other", "Progress can't be saved: disk error", "Progresso não salvo: erro no disco"),
    ("SaveNotice_saved_again", "Progress saved again", "Progresso salvo novamente"),
)
