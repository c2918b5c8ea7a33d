#!/usr/bin/env python3
"""Writes the dating story's art (assets/art/dating): the four profile portraits, the reaction
emoji and the phone icons. Flat shapes in the game's palette; run it again after editing."""
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "art", "dating")


def write(name, w, h, body, comment):
    with open(os.path.join(OUT, name), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(f"  <!-- {comment} -->\n")
        f.write(body)
        f.write("</svg>\n")


def portrait(name, comment, bg1, bg2, skin, skin_shade, hair, shirt, hair_shape, extra=""):
    hair_back = {
        "curls": f'<circle cx="150" cy="112" r="74" fill="{hair}"/><circle cx="92" cy="124" r="30" fill="{hair}"/><circle cx="208" cy="124" r="30" fill="{hair}"/><circle cx="120" cy="66" r="28" fill="{hair}"/><circle cx="180" cy="66" r="28" fill="{hair}"/>',
        "short": f'<path d="M70 160 Q70 60 150 58 Q230 60 230 160 L220 130 Q150 100 80 130 Z" fill="{hair}"/>',
        "long": f'<path d="M62 170 Q60 55 150 52 Q240 55 238 170 L244 290 L56 290 Z" fill="{hair}"/>',
        "bun": f'<circle cx="150" cy="58" r="34" fill="{hair}"/><path d="M72 160 Q70 70 150 66 Q230 70 228 160 Z" fill="{hair}"/>',
    }[hair_shape]
    fringe = {
        "curls": f'<path d="M82 140 Q90 80 150 78 Q210 80 218 140 Q190 108 150 112 Q110 108 82 140 Z" fill="{hair}"/>',
        "short": f'<path d="M80 140 Q96 84 150 82 Q206 84 220 140 Q196 110 140 112 Q104 116 80 140 Z" fill="{hair}"/>',
        "long": f'<path d="M80 150 Q92 82 150 80 Q208 82 220 150 Q200 112 160 108 Q120 118 80 150 Z" fill="{hair}"/>',
        "bun": f'<path d="M82 136 Q96 88 150 86 Q204 88 218 136 Q186 112 150 114 Q114 112 82 136 Z" fill="{hair}"/>',
    }[hair_shape]
    body = f"""  <defs>
    <linearGradient id="bg" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{bg1}"/><stop offset="1" stop-color="{bg2}"/></linearGradient>
  </defs>
  <rect width="300" height="300" rx="40" fill="url(#bg)"/>
  <circle cx="236" cy="62" r="26" fill="#FFFFFF" opacity="0.35"/>
  <circle cx="58" cy="232" r="18" fill="#FFFFFF" opacity="0.3"/>
  {hair_back}
  <path d="M40 300 Q48 232 150 226 Q252 232 260 300 Z" fill="{shirt}"/>
  <rect x="130" y="190" width="40" height="44" rx="14" fill="{skin_shade}"/>
  <ellipse cx="150" cy="150" rx="66" ry="74" fill="{skin}"/>
  <ellipse cx="86" cy="156" rx="11" ry="16" fill="{skin_shade}"/>
  <ellipse cx="214" cy="156" rx="11" ry="16" fill="{skin_shade}"/>
  {fringe}
  <ellipse cx="124" cy="156" rx="9" ry="11" fill="#3B2233"/>
  <ellipse cx="176" cy="156" rx="9" ry="11" fill="#3B2233"/>
  <circle cx="127" cy="152" r="3" fill="#FFFFFF"/>
  <circle cx="179" cy="152" r="3" fill="#FFFFFF"/>
  <path d="M112 138 Q124 131 136 137" stroke="{hair}" stroke-width="4" fill="none" stroke-linecap="round"/>
  <path d="M164 137 Q176 131 188 138" stroke="{hair}" stroke-width="4" fill="none" stroke-linecap="round"/>
  <ellipse cx="110" cy="180" rx="12" ry="7" fill="#FF8FB1" opacity="0.45"/>
  <ellipse cx="190" cy="180" rx="12" ry="7" fill="#FF8FB1" opacity="0.45"/>
  <path d="M144 170 Q150 176 156 170" stroke="{skin_shade}" stroke-width="3" fill="none" stroke-linecap="round"/>
  <path d="M128 190 Q150 208 172 190" stroke="#9C3D5A" stroke-width="5" fill="none" stroke-linecap="round"/>
  {extra}
"""
    write(name, 300, 300, body, comment)


def emoji(name, comment, face, features, shadow=True):
    drop = '<circle cx="32" cy="33" r="28" fill="#000000" opacity="0.08"/>' if shadow else ""
    body = f"""  {drop}
  {face}
  {features}
"""
    write(name, 64, 64, body, comment)


FACE = '<circle cx="32" cy="31" r="28" fill="#FFD66B"/><circle cx="32" cy="31" r="28" fill="none" stroke="#F2B441" stroke-width="2"/>'
EYES = '<ellipse cx="23" cy="26" rx="3.5" ry="5" fill="#4A2545"/><ellipse cx="41" cy="26" rx="3.5" ry="5" fill="#4A2545"/>'
HEART = "c-9 -6 -13 -11 -9 -16 c2.5 -3 7 -2.5 9 1 c2 -3.5 6.5 -4 9 -1 c4 5 0 10 -9 16 Z"


def main():
    os.makedirs(OUT, exist_ok=True)
    portrait("profile_leo.svg", "Leo: warm brown skin, short black curls, mint sweater, a flour dusting on his cheek.",
             "#FFE0EC", "#F8BBD0", "#A8704A", "#8E5B3A", "#2B1B17", "#4DD0A8", "curls",
             '<circle cx="200" cy="196" r="4" fill="#FFFFFF" opacity="0.8"/><circle cx="208" cy="190" r="2.5" fill="#FFFFFF" opacity="0.8"/>')
    portrait("profile_sam.svg", "Sam: light skin, long chestnut hair, lilac top and a guitar-pick pendant.",
             "#EDE4FF", "#C7B6E8", "#F6D2B8", "#E2B393", "#7A4A2A", "#B39DDB", "long",
             '<path d="M150 246 l8 10 l-8 12 l-8 -12 Z" fill="#FFC857"/>')
    portrait("profile_theo.svg", "Theo: fair skin, short auburn hair, green ranger shirt with a leaf badge.",
             "#E2F7EE", "#A8E6CF", "#F2C9A8", "#DDAA86", "#A0522D", "#5C9E6E", "short",
             '<path d="M200 262 q10 -14 20 0 q-10 12 -20 0 Z" fill="#FFFFFF" opacity="0.9"/>')
    portrait("profile_kai.svg", "Kai: deep brown skin, black hair in a bun, coral jacket and a little camera strap.",
             "#FFE8DC", "#FFC1A6", "#6B4029", "#563220", "#1A1014", "#FF7F6B", "bun",
             '<path d="M96 236 L204 290" stroke="#4A2545" stroke-width="5" stroke-linecap="round"/>')

    emoji("emoji_heart.svg", "Reaction 0: a pink heart.", "", shadow=False, features=
          '<path d="M32 54 c-22 -14 -28 -26 -20 -36 c6 -7 15 -6 20 2 c5 -8 14 -9 20 -2 c8 10 2 22 -20 36 Z" fill="#FF5C9A"/>'
          '<ellipse cx="22" cy="22" rx="5" ry="3.5" fill="#FFFFFF" opacity="0.6"/>')
    emoji("emoji_smile.svg", "Reaction 1: a warm smile.", FACE,
          EYES + '<path d="M19 38 Q32 50 45 38" stroke="#4A2545" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="16" cy="36" rx="5" ry="3" fill="#FF8FB1" opacity="0.6"/><ellipse cx="48" cy="36" rx="5" ry="3" fill="#FF8FB1" opacity="0.6"/>')
    emoji("emoji_laugh.svg", "Reaction 2: laughing with closed eyes.", FACE,
          '<path d="M18 27 Q23 21 28 27" stroke="#4A2545" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
          '<path d="M36 27 Q41 21 46 27" stroke="#4A2545" stroke-width="3.5" fill="none" stroke-linecap="round"/>'
          '<path d="M18 36 H46 Q44 50 32 50 Q20 50 18 36 Z" fill="#4A2545"/><path d="M24 44 Q32 40 40 44 Q36 49 32 49 Q28 49 24 44 Z" fill="#FF7A9E"/>')
    emoji("emoji_hearteyes.svg", "Reaction 3: heart eyes.", FACE,
          f'<path d="M23 31 {HEART}" fill="#FF5C9A"/><path d="M41 31 {HEART}" fill="#FF5C9A"/>'
          '<path d="M21 40 Q32 50 43 40" stroke="#4A2545" stroke-width="3.5" fill="none" stroke-linecap="round"/>')
    emoji("emoji_wow.svg", "Reaction 4: amazed, round mouth and raised brows.", FACE,
          EYES + '<path d="M18 17 Q23 13 28 16" stroke="#4A2545" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
          '<path d="M36 16 Q41 13 46 17" stroke="#4A2545" stroke-width="2.5" fill="none" stroke-linecap="round"/>'
          '<ellipse cx="32" cy="43" rx="6" ry="7.5" fill="#4A2545"/>')
    emoji("emoji_sparkle.svg", "Reaction 5: golden sparkles.", "", shadow=False, features=
          '<path d="M30 6 L35 24 L53 29 L35 34 L30 52 L25 34 L7 29 L25 24 Z" fill="#FFC857"/>'
          '<path d="M50 40 L52.5 47 L59 49.5 L52.5 52 L50 59 L47.5 52 L41 49.5 L47.5 47 Z" fill="#FF5C9A"/>'
          '<circle cx="49" cy="13" r="3.5" fill="#B39DDB"/>')

    write("icon_back.svg", 56, 56,
          '  <circle cx="28" cy="28" r="26" fill="#FFFFFF" opacity="0.9"/>\n'
          '  <path d="M32 16 L20 28 L32 40" stroke="#4A2545" stroke-width="5" fill="none" stroke-linecap="round" stroke-linejoin="round"/>\n',
          "Back: a plum chevron on a white disc.")
    write("icon_cards.svg", 56, 56,
          '  <rect x="16" y="10" width="26" height="34" rx="6" fill="#B39DDB" transform="rotate(12 29 27)"/>\n'
          '  <rect x="13" y="12" width="26" height="34" rx="6" fill="#FF5C9A"/>\n'
          '  <path d="M26 34 c-6 -4 -8 -7 -6 -10 c1.6 -2 4.4 -1.6 6 .6 c1.6 -2.2 4.4 -2.6 6 -.6 c2 3 0 6 -6 10 Z" fill="#FFFFFF"/>\n',
          "Cards: two profile cards, the front one with a heart.")
    write("icon_chats.svg", 56, 56,
          '  <path d="M10 12 h30 a6 6 0 0 1 6 6 v16 a6 6 0 0 1 -6 6 h-18 l-8 7 v-7 h-4 a6 6 0 0 1 -6 -6 v-16 a6 6 0 0 1 6 -6 Z" fill="#FF5C9A"/>\n'
          '  <circle cx="18" cy="26" r="3" fill="#FFFFFF"/><circle cx="27" cy="26" r="3" fill="#FFFFFF"/><circle cx="36" cy="26" r="3" fill="#FFFFFF"/>\n',
          "Chats: a pink speech bubble with three dots.")
    write("icon_like.svg", 120, 120,
          '  <circle cx="60" cy="62" r="54" fill="#8A3A62" opacity="0.12"/>\n'
          '  <circle cx="60" cy="58" r="54" fill="#FFFFFF"/>\n'
          '  <path d="M60 86 c-24 -15 -31 -28 -22 -39 c6.5 -7.5 16.5 -6.5 22 2 c5.5 -8.5 15.5 -9.5 22 -2 c9 11 2 24 -22 39 Z" fill="#FF5C9A"/>\n',
          "Like: a pink heart on a white button.")
    write("icon_unlike.svg", 120, 120,
          '  <circle cx="60" cy="62" r="54" fill="#8A3A62" opacity="0.12"/>\n'
          '  <circle cx="60" cy="58" r="54" fill="#FFFFFF"/>\n'
          '  <path d="M42 40 L78 76 M78 40 L42 76" stroke="#B39DDB" stroke-width="11" stroke-linecap="round"/>\n',
          "Pass: a lilac cross on a white button (a pass still opens the chat).")
    write("match_hearts.svg", 360, 160,
          '  <path d="M110 140 c-48 -30 -62 -56 -44 -78 c13 -15 33 -13 44 4 c11 -17 31 -19 44 -4 c18 22 4 48 -44 78 Z" fill="#FF5C9A"/>\n'
          '  <path d="M250 128 c-38 -24 -50 -45 -35 -62 c10 -12 26 -10 35 3 c9 -13 25 -15 35 -3 c15 17 3 38 -35 62 Z" fill="#B39DDB"/>\n'
          '  <path d="M180 30 L186 48 L204 54 L186 60 L180 78 L174 60 L156 54 L174 48 Z" fill="#FFC857"/>\n',
          "Match: two hearts and a sparkle.")


if __name__ == "__main__":
    main()
