# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

"""The mutation runner's parts: operators, finder, mutants and lists, runner."""
