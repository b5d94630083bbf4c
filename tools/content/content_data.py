# Hand-written content: names and texts of the timelines, ages, units, cards, runes and offers,
# in English and Portuguese. gen_tables.py turns these into table rows and dictionary entries.

# Seven timelines, each with six ages. Per age: (English name, Portuguese name,
# English description, Portuguese description).
TIMELINES = [
    ("Dawn of Ages", "Aurora das Eras", [
        ("Stone Age", "Idade da Pedra", "Clubs, rocks and mammoths.", "Porretes, pedras e mamutes."),
        ("Bronze Age", "Idade do Bronze", "The first metal blades are forged.", "As primeiras lâminas de metal são forjadas."),
        ("Iron Age", "Idade do Ferro", "Legions march in iron.", "Legiões marcham em ferro."),
        ("Medieval Age", "Idade Média", "Castles, knights and crossbows.", "Castelos, cavaleiros e bestas."),
        ("Gunpowder Age", "Era da Pólvora", "Muskets and cannons change war.", "Mosquetes e canhões mudam a guerra."),
        ("Modern Age", "Era Moderna", "Rifles and tanks rule the field.", "Fuzis e tanques dominam o campo."),
    ]),
    ("Age of Myth", "Era dos Mitos", [
        ("Age of Heroes", "Era dos Heróis", "Mortals stand against monsters.", "Mortais enfrentam monstros."),
        ("Age of Beasts", "Era das Feras", "Centaurs and cyclopes join the fight.", "Centauros e ciclopes entram na luta."),
        ("Age of Arenas", "Era das Arenas", "Gladiators and sirens.", "Gladiadores e sereias."),
        ("Age of Sparta", "Era de Esparta", "Shields locked, spears forward.", "Escudos unidos, lanças à frente."),
        ("Age of Titans", "Era dos Titãs", "Giants walk the earth.", "Gigantes andam pela terra."),
        ("Age of Gods", "Era dos Deuses", "Thunder answers prayer.", "O trovão responde às preces."),
    ]),
    ("Age of Steam", "Era do Vapor", [
        ("Coal Age", "Era do Carvão", "Furnaces roar to life.", "As fornalhas ganham vida."),
        ("Rivet Age", "Era dos Rebites", "Pistols and mortars.", "Pistolas e morteiros."),
        ("Brass Age", "Era do Latão", "Clockwork beasts awaken.", "Feras de engrenagem despertam."),
        ("Rocket Age", "Era dos Foguetes", "Steam howitzers thunder.", "Obuses a vapor trovejam."),
        ("Gear Age", "Era das Engrenagens", "Walking fortresses advance.", "Fortalezas ambulantes avançam."),
        ("Aether Age", "Era do Éter", "Airships darken the sky.", "Dirigíveis escurecem o céu."),
    ]),
    ("Realm of Dragons", "Reino dos Dragões", [
        ("Village Age", "Era das Aldeias", "Farmers take up arms.", "Camponeses pegam em armas."),
        ("Temple Age", "Era dos Templos", "Monks and fire lances.", "Monges e lanças de fogo."),
        ("Blade Age", "Era das Lâminas", "Masters of the blade appear.", "Mestres da lâmina surgem."),
        ("Jade Age", "Era do Jade", "Jade golems guard the passes.", "Golens de jade guardam os passos."),
        ("Storm Age", "Era das Tempestades", "Thunder dragons descend.", "Dragões do trovão descem."),
        ("Celestial Age", "Era Celestial", "The heavens go to war.", "Os céus vão à guerra."),
    ]),
    ("Age of Magic", "Era da Magia", [
        ("Age of Apprentices", "Era dos Aprendizes", "Sparks from young wands.", "Faíscas de varinhas jovens."),
        ("Age of Groves", "Era dos Bosques", "The forest fights back.", "A floresta contra-ataca."),
        ("Age of Frost", "Era do Gelo", "Witches freeze the battlefield.", "Bruxas congelam o campo de batalha."),
        ("Age of Flame", "Era das Chamas", "Dragons of fire take wing.", "Dragões de fogo levantam voo."),
        ("Age of Runes", "Era das Runas", "Archmages command the elements.", "Arquimagos comandam os elementos."),
        ("Age of Legends", "Era das Lendas", "Elder dragons awaken.", "Dragões anciões despertam."),
    ]),
    ("Future Age", "Era Futura", [
        ("Drone Age", "Era dos Drones", "Machines learn to fly.", "Máquinas aprendem a voar."),
        ("Exo Age", "Era dos Exoesqueletos", "Steel suits for every soldier.", "Trajes de aço para cada soldado."),
        ("Cyborg Age", "Era dos Ciborgues", "Half man, half machine.", "Meio homem, meio máquina."),
        ("Laser Age", "Era do Laser", "Light becomes a weapon.", "A luz vira arma."),
        ("Nano Age", "Era Nano", "Armies built atom by atom.", "Exércitos montados átomo por átomo."),
        ("Titan Age", "Era dos Colossos", "Battle titans shake the ground.", "Colossos de batalha fazem o chão tremer."),
    ]),
    ("Cosmic Age", "Era Cósmica", [
        ("Moon Age", "Era da Lua", "The first base on the moon.", "A primeira base na lua."),
        ("Void Age", "Era do Vazio", "Strangers from the void.", "Estranhos vindos do vazio."),
        ("Gravity Age", "Era da Gravidade", "Gravity bends to our will.", "A gravidade obedece à nossa vontade."),
        ("Star Age", "Era das Estrelas", "Star knights defend the colonies.", "Cavaleiros estelares defendem as colônias."),
        ("Galaxy Age", "Era das Galáxias", "War across the galaxy.", "Guerra por toda a galáxia."),
        ("Infinity Age", "Era do Infinito", "The end of all ages.", "O fim de todas as eras."),
    ]),
]

# Units by (timeline, age): three entries for slots 1..3, each (English, Portuguese, weapon).
# The weapon picks the attack sound, the projectile's flight and its hit effect.
UNITS = {
    (1, 1): [("Clubman", "Homem do Porrete", "club"), ("Rock Thrower", "Atirador de Pedras", "rock"), ("Mammoth Rider", "Cavaleiro de Mamute", "heavy")],
    (1, 2): [("Bronze Spearman", "Lanceiro de Bronze", "spear"), ("Slinger", "Fundibulário", "sling"), ("War Chariot", "Carro de Guerra", "heavy")],
    (1, 3): [("Legionary", "Legionário", "sword"), ("Archer", "Arqueiro", "bow"), ("War Elephant", "Elefante de Guerra", "heavy")],
    (1, 4): [("Swordsman", "Espadachim", "sword"), ("Crossbowman", "Besteiro", "crossbow"), ("Knight", "Cavaleiro", "heavy")],
    (1, 5): [("Musketeer", "Mosqueteiro", "gun"), ("Grenadier", "Granadeiro", "bomb"), ("Cannon", "Canhão", "cannon")],
    (1, 6): [("Soldier", "Soldado", "punch"), ("Rifleman", "Fuzileiro", "gun"), ("Tank", "Tanque", "cannon")],
    (2, 1): [("Hoplite", "Hoplita", "spear"), ("Javelineer", "Lançador de Dardos", "javelin"), ("Minotaur", "Minotauro", "heavy")],
    (2, 2): [("Satyr Brawler", "Sátiro Brigão", "punch"), ("Centaur Archer", "Centauro Arqueiro", "bow"), ("Cyclops", "Ciclope", "heavy")],
    (2, 3): [("Gladiator", "Gladiador", "sword"), ("Siren", "Sereia", "magic"), ("Hydra", "Hidra", "bite")],
    (2, 4): [("Spartan", "Espartano", "spear"), ("Pegasus Lancer", "Lanceiro de Pégaso", "spear"), ("Catapult", "Catapulta", "rock")],
    (2, 5): [("Titan Guard", "Guarda Titã", "sword"), ("Harpy", "Harpia", "claw"), ("Colossus", "Colosso", "heavy")],
    (2, 6): [("Demigod", "Semideus", "sword"), ("Oracle", "Oráculo", "magic"), ("Thunder Giant", "Gigante do Trovão", "lightning")],
    (3, 1): [("Stoker", "Foguista", "club"), ("Tinkerer", "Engenhoqueiro", "punch"), ("Steam Cannon", "Canhão a Vapor", "cannon")],
    (3, 2): [("Riveter", "Rebitador", "club"), ("Pistoleer", "Pistoleiro", "gun"), ("Boiler Mortar", "Morteiro de Caldeira", "bomb")],
    (3, 3): [("Brass Brute", "Bruto de Latão", "punch"), ("Gunslinger", "Atirador", "gun"), ("Clockwork Bear", "Urso de Corda", "claw")],
    (3, 4): [("Iron Marine", "Fuzileiro de Ferro", "sword"), ("Rocketeer", "Foguetista", "bomb"), ("Steam Howitzer", "Obus a Vapor", "cannon")],
    (3, 5): [("Gear Knight", "Cavaleiro de Engrenagens", "axe"), ("Sharpshooter", "Franco-Atirador", "gun"), ("Walking Fortress", "Fortaleza Ambulante", "machine")],
    (3, 6): [("Aether Pilot", "Piloto do Éter", "gun"), ("Tesla Trooper", "Soldado Tesla", "lightning"), ("Airship", "Dirigível", "bomb")],
    (4, 1): [("Militia", "Miliciano", "club"), ("Bamboo Archer", "Arqueiro de Bambu", "bow"), ("Ox Cart", "Carro de Boi", "heavy")],
    (4, 2): [("Monk", "Monge", "punch"), ("Fire Lancer", "Lanceiro de Fogo", "fire"), ("Stone Golem", "Golem de Pedra", "heavy")],
    (4, 3): [("Blade Master", "Mestre da Lâmina", "sword"), ("Shadow Thrower", "Arremessador das Sombras", "shuriken"), ("Dragon Knight", "Cavaleiro Dragão", "spear")],
    (4, 4): [("Wanderer", "Andarilho", "sword"), ("Spear Maiden", "Donzela da Lança", "spear"), ("Jade Golem", "Golem de Jade", "heavy")],
    (4, 5): [("Warlord", "Senhor da Guerra", "axe"), ("Kite Warrior", "Guerreiro Pipa", "blade"), ("Thunder Dragon", "Dragão do Trovão", "bite")],
    (4, 6): [("Dragon Lord", "Senhor dos Dragões", "sword"), ("Spirit Fox", "Raposa Espiritual", "claw"), ("Celestial Dragon", "Dragão Celestial", "bite")],
    (5, 1): [("Squire", "Escudeiro", "sword"), ("Apprentice Mage", "Mago Aprendiz", "magic"), ("Fire Imp", "Diabrete de Fogo", "fire")],
    (5, 2): [("Paladin", "Paladino", "club"), ("Wild Druid", "Druida Selvagem", "claw"), ("Treant", "Ente", "heavy")],
    (5, 3): [("Battlemage", "Mago de Batalha", "blade"), ("Ice Witch", "Bruxa do Gelo", "ice"), ("Griffin", "Grifo", "claw")],
    (5, 4): [("Templar", "Templário", "sword"), ("Warlock", "Bruxo", "magic"), ("Fire Dragon", "Dragão de Fogo", "fire")],
    (5, 5): [("Runeblade", "Lâmina Rúnica", "blade"), ("Archmage", "Arquimago", "lightning"), ("Phoenix", "Fênix", "fire")],
    (5, 6): [("Spellknight", "Cavaleiro Arcano", "sword"), ("Sorceress", "Feiticeira", "magic"), ("Elder Dragon", "Dragão Ancião", "fire")],
    (6, 1): [("Riot Trooper", "Soldado de Choque", "club"), ("Blaster Scout", "Batedor Blaster", "laser"), ("Drone", "Drone", "gun")],
    (6, 2): [("Exo Brawler", "Brigão Exo", "punch"), ("Blade Runner", "Corredor de Lâmina", "blade"), ("Mech Walker", "Mecha Andante", "machine")],
    (6, 3): [("Cyborg", "Ciborgue", "punch"), ("Shield Bot", "Robô Escudo", "club"), ("Plasma Tank", "Tanque de Plasma", "laser")],
    (6, 4): [("Android", "Androide", "blade"), ("Laser Gunner", "Atirador Laser", "laser"), ("Rail Mech", "Mecha Ferroviário", "cannon")],
    (6, 5): [("Nano Knight", "Cavaleiro Nano", "blade"), ("Ion Trooper", "Soldado Iônico", "laser"), ("Hover Tank", "Tanque Flutuante", "cannon")],
    (6, 6): [("Space Marine", "Fuzileiro Espacial", "blade"), ("Photon Sniper", "Atirador de Fótons", "laser"), ("Battle Titan", "Colosso de Batalha", "cannon")],
    (7, 1): [("Star Cadet", "Cadete Estelar", "punch"), ("Ray Gunner", "Atirador de Raios", "laser"), ("Moon Rover", "Jipe Lunar", "machine")],
    (7, 2): [("Void Grunt", "Soldado do Vazio", "claw"), ("Void Archer", "Arqueiro do Vazio", "bow"), ("Meteor Launcher", "Lançador de Meteoros", "rock")],
    (7, 3): [("Gravity Gunner", "Atirador Gravitacional", "wave"), ("Nova Caster", "Conjurador Nova", "magic"), ("Saucer", "Disco Voador", "laser")],
    (7, 4): [("Star Knight", "Cavaleiro Estelar", "blade"), ("Pulsar Mage", "Mago Pulsar", "wave"), ("Star Cruiser", "Cruzador Estelar", "laser")],
    (7, 5): [("Galaxy Guard", "Guarda Galáctico", "sword"), ("Comet Rider", "Cavaleiro do Cometa", "spear"), ("Black Hole Cannon", "Canhão de Buraco Negro", "wave")],
    (7, 6): [("Cosmic Warden", "Guardião Cósmico", "blade"), ("Nebula Spirit", "Espírito da Nebulosa", "blade"), ("Sun Forge", "Forja Solar", "fire")],
}

# The zombie-rush horde, unit ids 990101..990109: (English, Portuguese, weapon, Type).
ZOMBIES = [
    ("Walker", "Andarilho Zumbi", "claw", 1),
    ("Crawler", "Rastejante", "bite", 1),
    ("Runner", "Corredor Zumbi", "claw", 1),
    ("Brute", "Bruto Zumbi", "heavy", 3),
    ("Spitter", "Cuspidor", "poison", 2),
    ("Bloater", "Inchado", "poison", 3),
    ("Screamer", "Gritador", "wave", 2),
    ("Armored Zombie", "Zumbi Blindado", "club", 2),
    ("Zombie Giant", "Zumbi Gigante", "heavy", 3),
]

DECOY = ("Scarecrow", "Espantalho")

# The eight battle skills, in EnumSkill order: key, names, effect text with the value slot {0}.
SKILLS = [
    ("Freeze", "Freeze", "Congelar", "Freezes every enemy for {0}.", "Congela todos os inimigos por {0}."),
    ("Morale", "Morale", "Moral", "Raises the damage and health of your units by {0}%.", "Aumenta o dano e a vida das suas unidades em {0}%."),
    ("Buff", "Empower", "Fortalecer", "Your next unit gets {0}% more health and damage.", "Sua próxima unidade recebe {0}% a mais de vida e dano."),
    ("Shockwave", "Shockwave", "Onda de Choque", "Each of your units strikes the enemies around it for {0}% of its damage.", "Cada unidade sua atinge os inimigos ao redor com {0}% do próprio dano."),
    ("Recover", "Recall", "Recuar", "Calls your units back and refunds {0}% of their food.", "Chama suas unidades de volta e devolve {0}% da comida delas."),
    ("Decoy", "Decoy", "Chamariz", "Places three scarecrows with {0}% of your first unit's health.", "Coloca três espantalhos com {0}% da vida da sua primeira unidade."),
    ("Push", "Push", "Empurrar", "Pushes every enemy back and deals {0}% of your first unit's damage.", "Empurra todos os inimigos e causa {0}% do dano da sua primeira unidade."),
    ("Meteors", "Meteor Shower", "Chuva de Meteoros", "Twenty meteors fall, each dealing {0}% of your first unit's damage.", "Vinte meteoros caem, cada um causando {0}% do dano da sua primeira unidade."),
]

# EffectType member names (the skill passive labels use them as word ids) and qualities.
EFFECT_NAMES = [
    ("UnitHealth", "Unit health {0}", "Vida das unidades {0}"),
    ("UnitDamage", "Unit damage {0}", "Dano das unidades {0}"),
    ("BaseHealth", "Base health {0}", "Vida da base {0}"),
    ("CoinsGained", "Coins gained {0}", "Moedas ganhas {0}"),
    ("FoodProduction", "Food production {0}", "Produção de comida {0}"),
    ("CriticalChance", "Critical chance {0}", "Chance de crítico {0}"),
    ("CriticalDamage", "Critical damage {0}", "Dano crítico {0}"),
    ("BlockChance", "Block chance {0}", "Chance de bloqueio {0}"),
    ("AdBooster", "Video rewards {0}", "Recompensas de vídeo {0}"),
    ("ExtraCoins", "Extra coin chance {0}", "Chance de moeda extra {0}"),
    ("ExtraFood", "Extra food chance {0}", "Chance de comida extra {0}"),
]
QUALITY_NAMES = [
    ("Common", "Common", "Comum"),
    ("Rare", "Rare", "Rara"),
    ("Epic", "Epic", "Épica"),
    ("Legendary", "Legendary", "Lendária"),
]

# Words the screens and the profile show that no table row names: (key, English, Portuguese).
# Cards: (English name, Portuguese name, English description, Portuguese description, rarity, effect types).
# Unit health and damage follow the CardLevel multiples of the rarity; base health, coins and food
# follow their own card formulas, so a card names each of those at most once.
CARDS = [
    ("Leather Shield", "Escudo de Couro", "A simple shield that keeps soldiers standing.", "Um escudo simples que mantém os soldados de pé.", 1, [1]),
    ("Sharp Flint", "Pederneira Afiada", "Every blade starts as a stone.", "Toda lâmina começa como pedra.", 1, [2]),
    ("War Drum", "Tambor de Guerra", "Its beat makes every strike count.", "Sua batida faz cada golpe valer.", 1, [2]),
    ("Herbal Pouch", "Bolsa de Ervas", "Wounds close faster with the right leaves.", "Feridas fecham mais rápido com as folhas certas.", 1, [1]),
    ("Wooden Palisade", "Paliçada de Madeira", "Sharpened logs around the base.", "Troncos afiados ao redor da base.", 1, [3]),
    ("Lucky Coin", "Moeda da Sorte", "Found on the battlefield, it brings more.", "Achada no campo de batalha, ela atrai outras.", 1, [4]),
    ("Hunter's Horn", "Corneta do Caçador", "Calls the hunters home with food.", "Chama os caçadores de volta com comida.", 1, [5]),
    ("Bone Charm", "Amuleto de Osso", "Old magic, still working.", "Magia antiga que ainda funciona.", 1, [1, 2]),
    ("Iron Helmet", "Elmo de Ferro", "Heads stay where they belong.", "As cabeças ficam onde devem.", 2, [1]),
    ("Steel Sword", "Espada de Aço", "Balanced and deadly.", "Equilibrada e mortal.", 2, [2]),
    ("Stone Wall", "Muralha de Pedra", "A wall that has seen many sieges.", "Uma muralha que já viu muitos cercos.", 2, [3]),
    ("Merchant's Ledger", "Livro do Mercador", "Every coin is counted twice.", "Cada moeda é contada duas vezes.", 2, [4]),
    ("Granary", "Celeiro", "Full stores, full armies.", "Estoques cheios, exércitos cheios.", 2, [5]),
    ("Battle Standard", "Estandarte de Batalha", "Soldiers rally around it.", "Os soldados se reúnem em volta dele.", 2, [1, 2]),
    ("Chain Mail", "Cota de Malha", "Thousands of rings, one purpose.", "Milhares de anéis, um só propósito.", 2, [1]),
    ("Dragon Scale", "Escama de Dragão", "Harder than any steel.", "Mais dura que qualquer aço.", 3, [1]),
    ("Rune Axe", "Machado Rúnico", "Its runes glow before each blow.", "Suas runas brilham antes de cada golpe.", 3, [2]),
    ("Royal Treasury", "Tesouro Real", "The crown pays for victory.", "A coroa paga pela vitória.", 3, [4, 2]),
    ("Fortress Gate", "Portão da Fortaleza", "No army has ever passed it.", "Nenhum exército jamais passou por ele.", 3, [3, 1]),
    ("Harvest Idol", "Ídolo da Colheita", "The fields answer its call.", "Os campos atendem ao seu chamado.", 3, [5, 1]),
    ("War Banner", "Bandeira de Guerra", "Carried by every champion.", "Carregada por todos os campeões.", 3, [1, 2]),
    ("Crown of Ages", "Coroa das Eras", "Worn by the rulers of every age.", "Usada pelos governantes de todas as eras.", 4, [1, 2]),
    ("Titan Heart", "Coração de Titã", "It still beats.", "Ele ainda bate.", 4, [1, 3]),
    ("Golden Fleece", "Velo de Ouro", "Wealth beyond measure.", "Riqueza sem medida.", 4, [2, 4]),
]

# Runes in EnumRune order: (Name, English name, Portuguese name, English description, Portuguese description, levels).
# Levels are thousandths per level; a rune without value has one level that only marks it bought.
RUNES = [
    ("BaseHealth", "Stone Heart", "Coração de Pedra", "Base health +{0}", "Vida da base +{0}", [1100, 1200, 1300, 1400, 1500]),
    ("Coins", "Golden Touch", "Toque de Ouro", "Coins gained +{0}", "Moedas ganhas +{0}", [1050, 1100, 1150, 1200, 1250]),
    ("FoodProduction", "Harvest", "Colheita", "Food production +{0}", "Produção de comida +{0}", [1050, 1100, 1150, 1200, 1250]),
    ("CriticalChance", "Keen Eye", "Olho Aguçado", "Critical chance +{0}", "Chance de crítico +{0}", [1020, 1040, 1060, 1080, 1100]),
    ("CriticalDamage", "Executioner", "Carrasco", "Critical damage +{0}", "Dano crítico +{0}", [1500, 1750, 2000, 2250, 2500]),
    ("BlockChance", "Iron Skin", "Pele de Ferro", "Block chance +{0}", "Chance de bloqueio +{0}", [1020, 1040, 1060, 1080, 1100]),
    ("UnitDamage", "Fury", "Fúria", "Unit damage +{0}", "Dano das unidades +{0}", [1050, 1100, 1150, 1200, 1250]),
    ("UnitHealth", "Vigor", "Vigor", "Unit health +{0}", "Vida das unidades +{0}", [1050, 1100, 1150, 1200, 1250]),
    ("AdBooster", "Showman", "Showman", "Video rewards +{0}", "Recompensas de vídeo +{0}", [1100, 1200, 1300]),
    ("ExtraCoins", "Scavenger", "Catador", "Extra coin chance +{0}", "Chance de moeda extra +{0}", [1020, 1040, 1060, 1080, 1100]),
    ("ExtraFood", "Forager", "Coletor", "Extra food chance +{0}", "Chance de comida extra +{0}", [1020, 1040, 1060, 1080, 1100]),
    ("BattleRest", "Veteran", "Veterano", "Evolving keeps the enemy age you reached.", "Evoluir mantém a era inimiga alcançada.", [1000]),
    ("AutoCompleteZombieRush", "Horde Master", "Mestre da Horda", "Zombie rush levels you have beaten can be completed at once.", "Fases da horda zumbi já vencidas podem ser concluídas na hora.", [1000]),
    ("AutoCompleteBoss", "Legend Slayer", "Matador de Lendas", "Legend levels you have beaten can be completed at once.", "Fases de lendas já vencidas podem ser concluídas na hora.", [1000]),
    ("TimelineSkip", "Time Leap", "Salto no Tempo", "Win at your own age without upgrades to skip ahead in time.", "Vença na sua própria era sem melhorias para saltar no tempo.", [1000]),
]

# Legends chapters: (player Level id, enemy Level id, English title, Portuguese title, English text, Portuguese text).
LEGENDS = [
    (1, 7, "Clubs against Spears", "Porretes contra Lanças", "The first hunters meet the heroes of myth.", "Os primeiros caçadores enfrentam os heróis dos mitos."),
    (2, 14, "Bronze and Steam", "Bronze e Vapor", "Bronze blades against the first pistols.", "Lâminas de bronze contra as primeiras pistolas."),
    (3, 21, "The Legion and the Blade", "A Legião e a Lâmina", "Iron discipline meets the blade masters.", "A disciplina de ferro encontra os mestres da lâmina."),
    (4, 28, "Knights and Warlocks", "Cavaleiros e Bruxos", "Steel against dark magic.", "Aço contra magia sombria."),
    (5, 35, "Cannons at Dawn", "Canhões ao Amanhecer", "Gunpowder against the nano legions.", "Pólvora contra as legiões nano."),
    (6, 42, "Tanks among the Stars", "Tanques entre as Estrelas", "The modern army faces the cosmic wardens.", "O exército moderno enfrenta os guardiões cósmicos."),
    (12, 30, "Gods and Dragons", "Deuses e Dragões", "The gods of myth against the elder dragons.", "Os deuses dos mitos contra os dragões anciões."),
    (18, 36, "Airships and Titans", "Dirigíveis e Colossos", "Steam in the sky, titans on the ground.", "Vapor no céu, colossos no chão."),
    (24, 42, "The Celestial War", "A Guerra Celestial", "Celestial dragons rise to the stars.", "Dragões celestiais sobem às estrelas."),
    (42, 24, "The Last Stand", "A Última Resistência", "The end of all ages returns to the dragons.", "O fim de todas as eras volta aos dragões."),
]

# Dialogues: dialogue id -> lines (English, Portuguese).
DIALOGUES = {
    1: [("Chief! Enemies are coming from the other side of the valley!", "Chefe! Inimigos estão vindo do outro lado do vale!"),
        ("Send our warriors and destroy their base!", "Envie nossos guerreiros e destrua a base deles!")],
    2: [("We have earned coins. Let us grow stronger.", "Ganhamos moedas. Vamos ficar mais fortes."),
        ("More food means more warriors.", "Mais comida significa mais guerreiros.")],
    3: [("Our people are ready for a new age!", "Nosso povo está pronto para uma nova era!")],
    4: [("Strange cards have been found. Let us see what they hold.", "Cartas estranhas foram encontradas. Vamos ver o que guardam.")],
}
