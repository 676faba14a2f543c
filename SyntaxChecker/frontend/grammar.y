/* The controller language as the table-driven parser accepts it.
 *
 * This file is the source of the parse tables: bison builds the LALR(1) automaton from it (only its XML
 * report is used) and pgmtables.py turns that into the compressed tables, continuations and costs.
 * The numbering is part of the contract with the reduction actions:
 * - terminals are numbered 1 (end of text) and then 2.. in the order of the %token lines below;
 * - nonterminals are numbered from 140 in the order of the %nterm lines below;
 * - rules are numbered from 1 in the order in which they stand here (the number is in the comment).
 * A keyword terminal stands for the keyword of the task's language ("if" is IF, OM, WENN or SI).
 */

%define lr.type lalr
%define lr.default-reduction accepting

/* Terminals 2..8: the lexer's token kinds. */
%token identifier placeholder num string comment txid aggregate

/* Terminals 9..80: the keywords, in the order of their lexer codes 11..82. */
%token K_MODULE       "module"
%token K_ENDMODULE    "endmodule"
%token K_LOCAL        "local"
%token P_RDN          "<rdn>"
%token K_FUNC         "func"
%token K_ENDFUNC      "endfunc"
%token K_PROC         "proc"
%token K_ENDPROC      "endproc"
%token K_TRAP         "trap"
%token K_ENDTRAP      "endtrap"
%token K_BACKWARD     "backward"
%token K_ERROR        "error"
%token P_RCP          "<rcp>"
%token P_TDN          "<tdn>"
%token K_ALIAS        "alias"
%token K_RECORD       "record"
%token K_ENDRECORD    "endrecord"
%token P_DDN          "<ddn>"
%token K_CONST        "const"
%token K_VAR          "var"
%token K_PERS         "pers"
%token K_INOUT        "inout"
%token P_PAR          "<par>"
%token P_ALT          "<alt>"
%token P_DIM          "<dim>"
%token P_SMT          "<smt>"
%token P_ARG          "<arg>"
%token K_CONNECT      "connect"
%token K_WITH         "with"
%token K_EXIT         "exit"
%token K_GOTO         "goto"
%token K_RAISE        "raise"
%token K_RETRY        "retry"
%token K_RETURN       "return"
%token K_TRYNEXT      "trynext"
%token K_IF           "if"
%token K_THEN         "then"
%token K_ELSE         "else"
%token P_EIT          "<eit>"
%token K_ELSEIF       "elseif"
%token K_ENDIF        "endif"
%token K_FOR          "for"
%token K_FROM         "from"
%token K_TO           "to"
%token K_STEP         "step"
%token K_DO           "do"
%token K_ENDFOR       "endfor"
%token K_WHILE        "while"
%token K_ENDWHILE     "endwhile"
%token K_TEST         "test"
%token P_CSE          "<cse>"
%token K_CASE         "case"
%token K_DEFAULT      "default"
%token K_ENDTEST      "endtest"
%token K_FALSE        "false"
%token K_TRUE         "true"
%token K_AND          "and"
%token K_NOT          "not"
%token K_OR           "or"
%token K_XOR          "xor"
%token K_DIV          "div"
%token K_MOD          "mod"
%token P_ID           "<id>"
%token P_EXP          "<exp>"
%token P_VAR          "<var>"
%token K_SYSMODULE    "sysmodule"
%token K_NOVIEW       "noview"
%token K_NOSTEPIN     "nostepin"
%token K_VIEWONLY     "viewonly"
%token K_READONLY     "readonly"
%token K_AGGDEF       "aggdef"
%token K_ENDAGGDEF    "endaggdef"

/* Terminals 81..118: the header words and the fixed tokens, in the order of their lexer codes 100..137. */
%token F_HEADER_MARK  "%%%"
%token F_VERSION      "VERSION"
%token F_LANGUAGE     "LANGUAGE"
%token F_ENGLISH      "ENGLISH"
%token F_SWEDISH      "SWEDISH"
%token F_GERMAN       "GERMAN"
%token F_FRENCH       "FRENCH"
%token F_SPANISH      "SPANISH"
%token F_PORTUGESE    "PORTUGESE"
%token F_ITALIAN      "ITALIAN"
%token F_DUTCH        "DUTCH"
%token F_FINNISH      "FINNISH"
%token F_JAPANESE     "JAPANESE"
%token F_COLON        ":"
%token F_LPAREN       "("
%token F_RPAREN       ")"
%token F_COMMA        ","
%token F_SEMICOLON    ";"
%token F_LBRACE       "{"
%token F_RBRACE       "}"
%token F_BAR          "|"
%token F_STAR         "*"
%token F_PERCENT      "%"
%token F_LT           "<"
%token F_EQ           "="
%token F_GT           ">"
%token F_PLUS         "+"
%token F_MINUS        "-"
%token F_SLASH        "/"
%token F_DOT          "."
%token F_LBRACKET     "["
%token F_RBRACKET     "]"
%token F_QUESTION     "?"
%token F_ASSIGN       ":="
%token F_BACKSLASH    "\\"
%token F_LE           "<="
%token F_GE           ">="
%token F_NE           "<>"

/* Terminals 119..139: the start tokens, in the order of their lexer codes 138..158. */
%token S_EXP          "$EXP$"
%token S_DRF          "$DRF$"
%token S_DIM          "$DIM$"
%token S_TASK         "$TASK$"
%token S_SSMT         "$SSMT$"
%token S_LEXP         "$LEXP$"
%token S_MODHDR       "$MODHDR$"
%token S_MODULE       "$MODULE$"
%token S_CDNLST       "$CDNLST$"
%token S_TDNLST       "$TDNLST$"
%token S_DDNLST       "$DDNLST$"
%token S_RDNLST       "$RDNLST$"
%token S_PARLST       "$PARLST$"
%token S_ALTLST       "$ALTLST$"
%token S_SMTLST       "$SMTLST$"
%token S_EITLST       "$EITLST$"
%token S_CSELST       "$CSELST$"
%token S_ARGLST       "$ARGLST$"
%token S_EXPLST       "$EXPLST$"
%token S_TASKHDR      "$TASKHDR$"
%token S_CEXPLST      "$CEXPLST$"

/* Nonterminals 140..333. */
%nterm expression                       /* 140 */
%nterm connect_trap_name                /* 141 */
%nterm or_operator                      /* 142 */
%nterm term                             /* 143 */
%nterm empty                            /* 144 */
%nterm parameter_dimensions             /* 145 */
%nterm goto_label_name                  /* 146 */
%nterm and_operator                     /* 147 */
%nterm relation_operator                /* 148 */
%nterm multiplication_operator          /* 149 */
%nterm index_expression                 /* 150 */
%nterm start                            /* 151 */
%nterm constant_value                   /* 152 */
%nterm comment_item                     /* 153 */
%nterm dimension_placeholder            /* 154 */
%nterm factor                           /* 155 */
%nterm literal                          /* 156 */
%nterm language_name                    /* 157 */
%nterm declared_dimensions              /* 158 */
%nterm for_keyword_part                 /* 159 */
%nterm relation                         /* 160 */
%nterm function_name                    /* 161 */
%nterm case_part_list                   /* 162 */
%nterm open_dimensions                  /* 163 */
%nterm type_name                        /* 164 */
%nterm trap_head_start                  /* 165 */
%nterm trap_name                        /* 166 */
%nterm statement_item                   /* 167 */
%nterm condition                        /* 168 */
%nterm step_part                        /* 169 */
%nterm case_part                        /* 170 */
%nterm procedure_target                 /* 171 */
%nterm term_tail                        /* 172 */
%nterm array_expression                 /* 173 */
%nterm array_expression_list            /* 174 */
%nterm parameter_reference_name         /* 175 */
%nterm module_attributes                /* 176 */
%nterm name                             /* 177 */
%nterm alias_name                       /* 178 */
%nterm label_name                       /* 179 */
%nterm general_expression               /* 180 */
%nterm index_list                       /* 181 */
%nterm task_header                      /* 182 */
%nterm elseif_part_list                 /* 183 */
%nterm data_reference                   /* 184 */
%nterm module_declarations              /* 185 */
%nterm module_head_start                /* 186 */
%nterm module_name                      /* 187 */
%nterm record_head                      /* 188 */
%nterm record_name                      /* 189 */
%nterm statement_placeholder            /* 190 */
%nterm elseif_part                      /* 191 */
%nterm test_head                        /* 192 */
%nterm case_placeholder                 /* 193 */
%nterm aggregate_reference              /* 194 */
%nterm sign                             /* 195 */
%nterm num_literal                      /* 196 */
%nterm id_placeholder                   /* 197 */
%nterm routine_body                     /* 198 */
%nterm if_statement                     /* 199 */
%nterm raise_argument                   /* 200 */
%nterm expression_placeholder           /* 201 */
%nterm conjunction                      /* 202 */
%nterm addition_operator                /* 203 */
%nterm bool_literal                     /* 204 */
%nterm array_value                      /* 205 */
%nterm array_value_list                 /* 206 */
%nterm module_header                    /* 207 */
%nterm constant_name                    /* 208 */
%nterm variable_name                    /* 209 */
%nterm function_head_start              /* 210 */
%nterm function_name_declared           /* 211 */
%nterm for_statement                    /* 212 */
%nterm variable_placeholder             /* 213 */
%nterm if_then_part                     /* 214 */
%nterm elseif_placeholder               /* 215 */
%nterm function_call                    /* 216 */
%nterm statement_list                   /* 217 */
%nterm version_entry                    /* 218 */
%nterm constant_initial_value           /* 219 */
%nterm variable_initial_value           /* 220 */
%nterm parameter_name                   /* 221 */
%nterm procedure_body                   /* 222 */
%nterm procedure_head_start             /* 223 */
%nterm procedure_name_declared          /* 224 */
%nterm procedure_call                   /* 225 */
%nterm goto_statement                   /* 226 */
%nterm exit_statement                   /* 227 */
%nterm test_statement                   /* 228 */
%nterm connect_target                   /* 229 */
%nterm string_literal                   /* 230 */
%nterm component_name                   /* 231 */
%nterm expression_list                  /* 232 */
%nterm language_entry                   /* 233 */
%nterm persistent_name                  /* 234 */
%nterm statement                        /* 235 */
%nterm label_statement                  /* 236 */
%nterm raise_statement                  /* 237 */
%nterm retry_statement                  /* 238 */
%nterm while_statement                  /* 239 */
%nterm for_head                         /* 240 */
%nterm test_expression                  /* 241 */
%nterm case_values                      /* 242 */
%nterm simple_statement                 /* 243 */
%nterm type_declaration_item            /* 244 */
%nterm data_declaration_item            /* 245 */
%nterm persistent_initial_value         /* 246 */
%nterm trap_declaration                 /* 247 */
%nterm parameter_tail_item              /* 248 */
%nterm trap_head                        /* 249 */
%nterm label                            /* 250 */
%nterm return_statement                 /* 251 */
%nterm if_else_part                     /* 252 */
%nterm if_head                          /* 253 */
%nterm case_head                        /* 254 */
%nterm alias_declaration                /* 255 */
%nterm parameter_tail                   /* 256 */
%nterm trynext_statement                /* 257 */
%nterm connect_statement                /* 258 */
%nterm assignment_target                /* 259 */
%nterm loop_variable                    /* 260 */
%nterm while_head                       /* 261 */
%nterm disjunction_tail                 /* 262 */
%nterm sum                              /* 263 */
%nterm function_argument_tail_item      /* 264 */
%nterm module                           /* 265 */
%nterm module_head                      /* 266 */
%nterm type_declaration_placeholder     /* 267 */
%nterm record_declaration               /* 268 */
%nterm data_declaration_placeholder     /* 269 */
%nterm persistent_value                 /* 270 */
%nterm parameter_placeholder            /* 271 */
%nterm compound_statement               /* 272 */
%nterm elseif_head                      /* 273 */
%nterm compact_if_placeholder           /* 274 */
%nterm entire_name                      /* 275 */
%nterm function_argument_tail           /* 276 */
%nterm function_parameter_name          /* 277 */
%nterm argument_tail_item               /* 278 */
%nterm routine_declaration_item         /* 279 */
%nterm constant_declaration_body        /* 280 */
%nterm constant_expression              /* 281 */
%nterm variable_declaration_body        /* 282 */
%nterm test_default_head                /* 283 */
%nterm indexed_reference                /* 284 */
%nterm argument_tail                    /* 285 */
%nterm argument_name                    /* 286 */
%nterm constant_declaration             /* 287 */
%nterm variable_declaration             /* 288 */
%nterm function_declaration             /* 289 */
%nterm function_head                    /* 290 */
%nterm routine_statements               /* 291 */
%nterm assignment                       /* 292 */
%nterm compact_if_statement             /* 293 */
%nterm argument_placeholder             /* 294 */
%nterm aggregate_definition             /* 295 */
%nterm type_declarations                /* 296 */
%nterm data_declarations                /* 297 */
%nterm parameter_list                   /* 298 */
%nterm aggregate_section                /* 299 */
%nterm record_component_item            /* 300 */
%nterm component_name_declared          /* 301 */
%nterm persistent_declaration_body      /* 302 */
%nterm routine_declaration_placeholder  /* 303 */
%nterm procedure_declaration            /* 304 */
%nterm parameter_declaration            /* 305 */
%nterm procedure_head                   /* 306 */
%nterm assignable_reference             /* 307 */
%nterm component_reference              /* 308 */
%nterm alternative_list                 /* 309 */
%nterm data_declaration                 /* 310 */
%nterm persistent_declaration           /* 311 */
%nterm first_parameter                  /* 312 */
%nterm function_arguments               /* 313 */
%nterm module_list                      /* 314 */
%nterm procedure_arguments              /* 315 */
%nterm component_placeholder            /* 316 */
%nterm first_function_argument          /* 317 */
%nterm routine_declarations             /* 318 */
%nterm constant_expression_list         /* 319 */
%nterm first_argument                   /* 320 */
%nterm routine_declaration              /* 321 */
%nterm required_parameter               /* 322 */
%nterm optional_parameter               /* 323 */
%nterm aggregate_definitions            /* 324 */
%nterm record_components                /* 325 */
%nterm function_argument                /* 326 */
%nterm function_optional_argument       /* 327 */
%nterm argument                         /* 328 */
%nterm optional_argument                /* 329 */
%nterm alternative                      /* 330 */
%nterm function_presence_reference      /* 331 */
%nterm argument_presence_reference      /* 332 */
%nterm alternative_placeholder          /* 333 */

%start start

%%

start
    : "$MODHDR$" module_header                                                 /* 1 */
    | "$TASKHDR$" task_header                                                  /* 2 */
    | "$TDNLST$" type_declarations                                             /* 3 */
    | "$DDNLST$" data_declarations                                             /* 4 */
    | "$RDNLST$" routine_declarations                                          /* 5 */
    | "$PARLST$" parameter_list                                                /* 6 */
    | "$SMTLST$" statement_list                                                /* 7 */
    | "$EITLST$" elseif_part_list                                              /* 8 */
    | "$CSELST$" case_part_list                                                /* 9 */
    | "$ARGLST$" procedure_arguments                                           /* 10 */
    | "$CDNLST$" record_components                                             /* 11 */
    | "$ALTLST$" alternative_list                                              /* 12 */
    | "$CEXPLST$" constant_expression_list                                     /* 13 */
    | "$EXPLST$" expression_list                                               /* 14 */
    | "$EXP$" expression                                                       /* 15 */
    | "$LEXP$" constant_value                                                  /* 16 */
    | "$DRF$" data_reference                                                   /* 17 */
    | "$DIM$" open_dimensions                                                  /* 18 */
    | "$SSMT$" simple_statement                                                /* 19 */
    | "$MODULE$" module_header module                                          /* 20 */
    | "$TASK$" task_header module_list                                         /* 21 */
    ;

task_header
    : empty                                                                    /* 22 */
    | "%%%" version_entry language_entry "%%%"                                 /* 23 */
    ;

module_header
    : empty                                                                    /* 24 */
    | "%%%" version_entry language_entry "%%%"                                 /* 25 */
    ;

version_entry
    : "VERSION" ":" num                                                        /* 26 */
    ;

language_entry
    : "LANGUAGE" ":" language_name                                             /* 27 */
    ;

language_name
    : "ENGLISH"                                                                /* 28 */
    | "SWEDISH"                                                                /* 29 */
    | "GERMAN"                                                                 /* 30 */
    | "FRENCH"                                                                 /* 31 */
    | "SPANISH"                                                                /* 32 */
    | "PORTUGESE"                                                              /* 33 */
    | "ITALIAN"                                                                /* 34 */
    | "DUTCH"                                                                  /* 35 */
    | "FINNISH"                                                                /* 36 */
    | "JAPANESE"                                                               /* 37 */
    ;

module_list
    : module                                                                   /* 38 */
    | module_list module                                                       /* 39 */
    ;

module
    : module_head module_declarations aggregate_section "endmodule"            /* 40 */
    ;

module_head
    : module_head_start                                                        /* 41 */
    | module_head_start "(" module_attributes ")"                              /* 42 */
    ;

module_head_start
    : "module" module_name                                                     /* 43 */
    ;

module_name
    : id_placeholder                                                           /* 44 */
    | name                                                                     /* 45 */
    ;

module_attributes
    : "sysmodule"                                                              /* 46 */
    | "noview"                                                                 /* 47 */
    | "nostepin"                                                               /* 48 */
    | "viewonly"                                                               /* 49 */
    | "readonly"                                                               /* 50 */
    | "sysmodule" "," "noview"                                                 /* 51 */
    | "sysmodule" "," "nostepin"                                               /* 52 */
    | "sysmodule" "," "viewonly"                                               /* 53 */
    | "sysmodule" "," "readonly"                                               /* 54 */
    | "nostepin" "," "viewonly"                                                /* 55 */
    | "nostepin" "," "readonly"                                                /* 56 */
    | "sysmodule" "," "nostepin" "," "viewonly"                                /* 57 */
    | "sysmodule" "," "nostepin" "," "readonly"                                /* 58 */
    ;

module_declarations
    : type_declarations                                                        /* 59 */
    | type_declarations routine_declaration routine_declarations               /* 60 */
    | type_declarations data_declaration data_declarations                     /* 61 */
    | type_declarations data_declaration data_declarations routine_declaration routine_declarations /* 62 */
    ;

type_declarations
    : empty                                                                    /* 63 */
    | type_declarations type_declaration_item                                  /* 64 */
    ;

data_declarations
    : empty                                                                    /* 65 */
    | data_declarations data_declaration_item                                  /* 66 */
    ;

routine_declarations
    : empty                                                                    /* 67 */
    | routine_declarations routine_declaration_item                            /* 68 */
    ;

type_declaration_item
    : type_declaration_placeholder                                             /* 69 */
    | comment_item                                                             /* 70 */
    | record_declaration                                                       /* 71 */
    | alias_declaration                                                        /* 72 */
    ;

type_declaration_placeholder
    : "<tdn>"                                                                  /* 73 */
    ;

record_declaration
    : record_head record_components "endrecord"                                /* 74 */
    ;

record_head
    : "record" record_name                                                     /* 75 */
    | "local" "record" record_name                                             /* 76 */
    ;

record_name
    : id_placeholder                                                           /* 77 */
    | name                                                                     /* 78 */
    | id_placeholder txid                                                      /* 79 */
    | name txid                                                                /* 80 */
    ;

record_components
    : record_component_item                                                    /* 81 */
    | record_components record_component_item                                  /* 82 */
    ;

record_component_item
    : component_placeholder                                                    /* 83 */
    | comment_item                                                             /* 84 */
    | type_name component_name_declared ";"                                    /* 85 */
    ;

component_placeholder
    : "<rcp>"                                                                  /* 86 */
    ;

component_name_declared
    : id_placeholder                                                           /* 87 */
    | name                                                                     /* 88 */
    | id_placeholder txid                                                      /* 89 */
    | name txid                                                                /* 90 */
    ;

alias_declaration
    : "alias" type_name alias_name ";"                                         /* 91 */
    | "local" "alias" type_name alias_name ";"                                 /* 92 */
    ;

alias_name
    : id_placeholder                                                           /* 93 */
    | name                                                                     /* 94 */
    | id_placeholder txid                                                      /* 95 */
    | name txid                                                                /* 96 */
    ;

data_declaration_item
    : data_declaration                                                         /* 97 */
    | comment_item                                                             /* 98 */
    ;

data_declaration
    : data_declaration_placeholder                                             /* 99 */
    | variable_declaration                                                     /* 100 */
    | constant_declaration                                                     /* 101 */
    | persistent_declaration                                                   /* 102 */
    ;

data_declaration_placeholder
    : "<ddn>"                                                                  /* 103 */
    ;

constant_declaration
    : "const" type_name constant_declaration_body ";"                          /* 104 */
    | "local" "const" type_name constant_declaration_body ";"                  /* 105 */
    ;

constant_declaration_body
    : constant_name ":=" constant_initial_value                                /* 106 */
    | constant_name "{" declared_dimensions "}" ":=" constant_initial_value    /* 107 */
    ;

constant_name
    : id_placeholder                                                           /* 108 */
    | name                                                                     /* 109 */
    | id_placeholder txid                                                      /* 110 */
    | name txid                                                                /* 111 */
    ;

constant_initial_value
    : constant_expression                                                      /* 112 */
    ;

variable_declaration
    : "var" type_name variable_declaration_body ";"                            /* 113 */
    | "local" "var" type_name variable_declaration_body ";"                    /* 114 */
    ;

variable_declaration_body
    : variable_name                                                            /* 115 */
    | variable_name ":=" variable_initial_value                                /* 116 */
    | variable_name "{" declared_dimensions "}"                                /* 117 */
    | variable_name "{" declared_dimensions "}" ":=" variable_initial_value    /* 118 */
    ;

variable_name
    : id_placeholder                                                           /* 119 */
    | name                                                                     /* 120 */
    | id_placeholder txid                                                      /* 121 */
    | name txid                                                                /* 122 */
    ;

variable_initial_value
    : constant_expression                                                      /* 123 */
    ;

persistent_declaration
    : "pers" type_name persistent_declaration_body ";"                         /* 124 */
    | "local" "pers" type_name persistent_declaration_body ";"                 /* 125 */
    ;

persistent_declaration_body
    : persistent_name ":=" persistent_initial_value                            /* 126 */
    | persistent_name "{" declared_dimensions "}" ":=" persistent_initial_value /* 127 */
    ;

persistent_name
    : id_placeholder                                                           /* 128 */
    | name                                                                     /* 129 */
    | id_placeholder txid                                                      /* 130 */
    | name txid                                                                /* 131 */
    ;

persistent_initial_value
    : persistent_value                                                         /* 132 */
    ;

declared_dimensions
    : constant_expression_list                                                 /* 133 */
    ;

constant_expression_list
    : constant_expression                                                      /* 134 */
    | constant_expression_list "," constant_expression                         /* 135 */
    ;

type_name
    : id_placeholder                                                           /* 136 */
    | name                                                                     /* 137 */
    ;

routine_declaration_item
    : routine_declaration                                                      /* 138 */
    | comment_item                                                             /* 139 */
    ;

routine_declaration
    : routine_declaration_placeholder                                          /* 140 */
    | trap_declaration                                                         /* 141 */
    | procedure_declaration                                                    /* 142 */
    | function_declaration                                                     /* 143 */
    ;

routine_declaration_placeholder
    : "<rdn>"                                                                  /* 144 */
    ;

function_declaration
    : function_head routine_body "endfunc"                                     /* 145 */
    ;

function_head
    : function_head_start "(" parameter_list ")"                               /* 146 */
    ;

function_head_start
    : "func" type_name function_name_declared                                  /* 147 */
    | "local" "func" type_name function_name_declared                          /* 148 */
    ;

function_name_declared
    : id_placeholder                                                           /* 149 */
    | name                                                                     /* 150 */
    | id_placeholder txid                                                      /* 151 */
    | name txid                                                                /* 152 */
    ;

parameter_list
    : empty                                                                    /* 153 */
    | first_parameter parameter_tail                                           /* 154 */
    ;

parameter_tail
    : empty                                                                    /* 155 */
    | parameter_tail parameter_tail_item                                       /* 156 */
    ;

first_parameter
    : parameter_placeholder                                                    /* 157 */
    | required_parameter                                                       /* 158 */
    | optional_parameter                                                       /* 159 */
    ;

parameter_tail_item
    : "," parameter_placeholder                                                /* 160 */
    | optional_parameter                                                       /* 161 */
    | "," required_parameter                                                   /* 162 */
    | "," optional_parameter                                                   /* 163 */
    ;

parameter_placeholder
    : "<par>"                                                                  /* 164 */
    ;

required_parameter
    : parameter_declaration                                                    /* 165 */
    | "var" parameter_declaration                                              /* 166 */
    | "pers" parameter_declaration                                             /* 167 */
    | "inout" parameter_declaration                                            /* 168 */
    ;

optional_parameter
    : "\\" alternative_list                                                    /* 169 */
    ;

alternative_list
    : alternative                                                              /* 170 */
    | alternative_list "|" alternative                                         /* 171 */
    ;

alternative
    : alternative_placeholder                                                  /* 172 */
    | parameter_declaration                                                    /* 173 */
    | "var" parameter_declaration                                              /* 174 */
    | "pers" parameter_declaration                                             /* 175 */
    | "inout" parameter_declaration                                            /* 176 */
    ;

alternative_placeholder
    : "<alt>"                                                                  /* 177 */
    ;

parameter_declaration
    : type_name parameter_name                                                 /* 178 */
    | type_name parameter_name "{" parameter_dimensions "}"                    /* 179 */
    ;

parameter_name
    : id_placeholder                                                           /* 180 */
    | name                                                                     /* 181 */
    | id_placeholder txid                                                      /* 182 */
    | name txid                                                                /* 183 */
    ;

parameter_dimensions
    : dimension_placeholder                                                    /* 184 */
    | open_dimensions                                                          /* 185 */
    ;

dimension_placeholder
    : "<dim>"                                                                  /* 186 */
    ;

open_dimensions
    : "*"                                                                      /* 187 */
    | open_dimensions "," "*"                                                  /* 188 */
    ;

routine_body
    : data_declarations routine_statements                                     /* 189 */
    | data_declarations routine_statements "error" statement_list              /* 190 */
    ;

procedure_body
    : routine_body                                                             /* 191 */
    | data_declarations routine_statements "backward" statement_list           /* 192 */
    | data_declarations routine_statements "backward" statement_list "error" statement_list /* 193 */
    ;

procedure_declaration
    : procedure_head procedure_body "endproc"                                  /* 194 */
    ;

procedure_head
    : procedure_head_start "(" parameter_list ")"                              /* 195 */
    ;

procedure_head_start
    : "proc" procedure_name_declared                                           /* 196 */
    | "local" "proc" procedure_name_declared                                   /* 197 */
    ;

procedure_name_declared
    : id_placeholder                                                           /* 198 */
    | name                                                                     /* 199 */
    | id_placeholder txid                                                      /* 200 */
    | name txid                                                                /* 201 */
    ;

trap_declaration
    : trap_head routine_body "endtrap"                                         /* 202 */
    ;

trap_head
    : trap_head_start                                                          /* 203 */
    ;

trap_head_start
    : "trap" trap_name                                                         /* 204 */
    | "local" "trap" trap_name                                                 /* 205 */
    ;

trap_name
    : id_placeholder                                                           /* 206 */
    | name                                                                     /* 207 */
    | id_placeholder txid                                                      /* 208 */
    | name txid                                                                /* 209 */
    ;

routine_statements
    : empty                                                                    /* 210 */
    | statement statement_list                                                 /* 211 */
    ;

statement_list
    : empty                                                                    /* 212 */
    | statement_list statement_item                                            /* 213 */
    ;

statement_item
    : statement                                                                /* 214 */
    | comment_item                                                             /* 215 */
    ;

statement
    : statement_placeholder                                                    /* 216 */
    | label_statement                                                          /* 217 */
    | simple_statement                                                         /* 218 */
    | compound_statement                                                       /* 219 */
    ;

statement_placeholder
    : "<smt>"                                                                  /* 220 */
    ;

label_statement
    : label                                                                    /* 221 */
    ;

label
    : label_name ":"                                                           /* 222 */
    ;

label_name
    : id_placeholder                                                           /* 223 */
    | name                                                                     /* 224 */
    ;

goto_label_name
    : id_placeholder                                                           /* 225 */
    | name                                                                     /* 226 */
    ;

simple_statement
    : procedure_call                                                           /* 227 */
    | return_statement                                                         /* 228 */
    | raise_statement                                                          /* 229 */
    | retry_statement                                                          /* 230 */
    | trynext_statement                                                        /* 231 */
    | exit_statement                                                           /* 232 */
    | goto_statement                                                           /* 233 */
    | assignment                                                               /* 234 */
    | connect_statement                                                        /* 235 */
    ;

compound_statement
    : compact_if_statement                                                     /* 236 */
    | test_statement                                                           /* 237 */
    | if_statement                                                             /* 238 */
    | while_statement                                                          /* 239 */
    | for_statement                                                            /* 240 */
    ;

assignment
    : assignment_target ":=" general_expression ";"                            /* 241 */
    ;

assignment_target
    : assignable_reference                                                     /* 242 */
    ;

assignable_reference
    : variable_placeholder                                                     /* 243 */
    | data_reference                                                           /* 244 */
    ;

variable_placeholder
    : "<var>"                                                                  /* 245 */
    ;

goto_statement
    : "goto" goto_label_name ";"                                               /* 246 */
    ;

return_statement
    : "return" ";"                                                             /* 247 */
    | "return" general_expression ";"                                          /* 248 */
    ;

raise_statement
    : "raise" ";"                                                              /* 249 */
    | "raise" raise_argument ";"                                               /* 250 */
    ;

raise_argument
    : general_expression                                                       /* 251 */
    ;

retry_statement
    : "retry" ";"                                                              /* 252 */
    ;

trynext_statement
    : "trynext" ";"                                                            /* 253 */
    ;

connect_statement
    : "connect" connect_target "with" connect_trap_name ";"                    /* 254 */
    ;

connect_target
    : assignable_reference                                                     /* 255 */
    ;

connect_trap_name
    : id_placeholder                                                           /* 256 */
    | name                                                                     /* 257 */
    ;

exit_statement
    : "exit" ";"                                                               /* 258 */
    ;

if_statement
    : if_then_part elseif_part_list "endif"                                    /* 259 */
    | if_else_part statement_list "endif"                                      /* 260 */
    ;

if_else_part
    : if_then_part elseif_part_list "else"                                     /* 261 */
    ;

if_then_part
    : if_head statement_list                                                   /* 262 */
    ;

if_head
    : "if" condition "then"                                                    /* 263 */
    ;

elseif_part_list
    : empty                                                                    /* 264 */
    | elseif_part_list elseif_part                                             /* 265 */
    ;

elseif_part
    : elseif_placeholder                                                       /* 266 */
    | elseif_head statement_list                                               /* 267 */
    ;

elseif_head
    : "elseif" condition "then"                                                /* 268 */
    ;

elseif_placeholder
    : "<eit>"                                                                  /* 269 */
    ;

condition
    : general_expression                                                       /* 270 */
    ;

compact_if_statement
    : "if" condition compact_if_placeholder                                    /* 271 */
    | "if" condition simple_statement                                          /* 272 */
    ;

compact_if_placeholder
    : "<smt>"                                                                  /* 273 */
    ;

for_statement
    : for_head statement_list "endfor"                                         /* 274 */
    ;

for_head
    : for_keyword_part "from" general_expression "to" general_expression step_part "do" /* 275 */
    ;

for_keyword_part
    : "for" loop_variable                                                      /* 276 */
    ;

loop_variable
    : id_placeholder                                                           /* 277 */
    | name                                                                     /* 278 */
    ;

step_part
    : empty                                                                    /* 279 */
    | "step" general_expression                                                /* 280 */
    ;

while_statement
    : while_head statement_list "endwhile"                                     /* 281 */
    ;

while_head
    : "while" condition "do"                                                   /* 282 */
    ;

test_statement
    : test_head case_part_list "endtest"                                       /* 283 */
    | test_default_head statement_list "endtest"                               /* 284 */
    ;

test_default_head
    : test_head case_part_list "default" ":"                                   /* 285 */
    ;

test_head
    : "test" test_expression                                                   /* 286 */
    ;

test_expression
    : general_expression                                                       /* 287 */
    ;

case_part_list
    : empty                                                                    /* 288 */
    | case_part_list case_part                                                 /* 289 */
    ;

case_part
    : case_placeholder                                                         /* 290 */
    | case_head statement_list                                                 /* 291 */
    ;

case_placeholder
    : "<cse>"                                                                  /* 292 */
    ;

case_head
    : "case" case_values ":"                                                   /* 293 */
    ;

case_values
    : expression_list                                                          /* 294 */
    ;

expression_list
    : general_expression                                                       /* 295 */
    | expression_list "," general_expression                                   /* 296 */
    ;

procedure_call
    : procedure_target procedure_arguments ";"                                 /* 297 */
    ;

procedure_target
    : id_placeholder                                                           /* 298 */
    | name                                                                     /* 299 */
    | "%" general_expression "%"                                               /* 300 */
    ;

constant_expression
    : expression_placeholder                                                   /* 301 */
    | expression                                                               /* 302 */
    | aggregate_reference                                                      /* 303 */
    ;

general_expression
    : expression_placeholder                                                   /* 304 */
    | expression                                                               /* 305 */
    | aggregate_reference                                                      /* 306 */
    ;

persistent_value
    : expression_placeholder                                                   /* 307 */
    | constant_value                                                           /* 308 */
    | aggregate_reference                                                      /* 309 */
    ;

expression_placeholder
    : "<exp>"                                                                  /* 310 */
    ;

expression
    : conjunction disjunction_tail                                             /* 311 */
    | "not" conjunction disjunction_tail                                       /* 312 */
    ;

disjunction_tail
    : empty                                                                    /* 313 */
    | disjunction_tail or_operator conjunction                                 /* 314 */
    ;

conjunction
    : relation                                                                 /* 315 */
    | conjunction and_operator relation                                        /* 316 */
    ;

relation
    : sum                                                                      /* 317 */
    | sum relation_operator sum                                                /* 318 */
    ;

sum
    : term term_tail                                                           /* 319 */
    | sign term term_tail                                                      /* 320 */
    ;

term_tail
    : empty                                                                    /* 321 */
    | term_tail addition_operator term                                         /* 322 */
    ;

term
    : factor                                                                   /* 323 */
    | term multiplication_operator factor                                      /* 324 */
    ;

factor
    : literal                                                                  /* 325 */
    | data_reference                                                           /* 326 */
    | function_call                                                            /* 327 */
    | array_expression                                                         /* 328 */
    | "(" expression ")"                                                       /* 329 */
    ;

or_operator
    : "or"                                                                     /* 330 */
    | "xor"                                                                    /* 331 */
    ;

and_operator
    : "and"                                                                    /* 332 */
    ;

relation_operator
    : "<"                                                                      /* 333 */
    | "<="                                                                     /* 334 */
    | "="                                                                      /* 335 */
    | ">"                                                                      /* 336 */
    | ">="                                                                     /* 337 */
    | "<>"                                                                     /* 338 */
    ;

sign
    : "+"                                                                      /* 339 */
    | "-"                                                                      /* 340 */
    ;

addition_operator
    : "+"                                                                      /* 341 */
    | "-"                                                                      /* 342 */
    ;

multiplication_operator
    : "*"                                                                      /* 343 */
    | "/"                                                                      /* 344 */
    | "div"                                                                    /* 345 */
    | "mod"                                                                    /* 346 */
    ;

literal
    : num_literal                                                              /* 347 */
    | bool_literal                                                             /* 348 */
    | string_literal                                                           /* 349 */
    ;

num_literal
    : num                                                                      /* 350 */
    ;

bool_literal
    : "true"                                                                   /* 351 */
    | "false"                                                                  /* 352 */
    ;

string_literal
    : string                                                                   /* 353 */
    ;

data_reference
    : entire_name                                                              /* 354 */
    | component_reference                                                      /* 355 */
    | indexed_reference                                                        /* 356 */
    ;

entire_name
    : name                                                                     /* 357 */
    ;

indexed_reference
    : entire_name "{" index_list "}"                                           /* 358 */
    ;

index_list
    : index_expression                                                         /* 359 */
    | index_list "," index_expression                                          /* 360 */
    ;

index_expression
    : expression                                                               /* 361 */
    ;

component_reference
    : data_reference "." component_name                                        /* 362 */
    ;

component_name
    : name                                                                     /* 363 */
    ;

array_expression
    : "[" array_expression_list "]"                                            /* 364 */
    ;

array_expression_list
    : expression                                                               /* 365 */
    | array_expression_list "," expression                                     /* 366 */
    ;

constant_value
    : literal                                                                  /* 367 */
    | sign num_literal                                                         /* 368 */
    | array_value                                                              /* 369 */
    ;

array_value
    : "[" array_value_list "]"                                                 /* 370 */
    ;

array_value_list
    : constant_value                                                           /* 371 */
    | array_value_list "," constant_value                                      /* 372 */
    ;

function_call
    : function_name "(" function_arguments ")"                                 /* 373 */
    ;

function_name
    : name                                                                     /* 374 */
    ;

function_arguments
    : empty                                                                    /* 375 */
    | first_function_argument function_argument_tail                           /* 376 */
    ;

function_argument_tail
    : empty                                                                    /* 377 */
    | function_argument_tail function_argument_tail_item                       /* 378 */
    ;

first_function_argument
    : function_argument                                                        /* 379 */
    | function_optional_argument                                               /* 380 */
    ;

function_argument_tail_item
    : "," function_argument                                                    /* 381 */
    | function_optional_argument                                               /* 382 */
    | "," function_optional_argument                                           /* 383 */
    ;

function_argument
    : expression                                                               /* 384 */
    | function_parameter_name ":=" expression                                  /* 385 */
    ;

function_optional_argument
    : "\\" function_parameter_name                                             /* 386 */
    | "\\" function_parameter_name ":=" expression                             /* 387 */
    | "\\" function_parameter_name "?" function_presence_reference             /* 388 */
    ;

function_parameter_name
    : parameter_reference_name                                                 /* 389 */
    ;

function_presence_reference
    : data_reference                                                           /* 390 */
    ;

procedure_arguments
    : empty                                                                    /* 391 */
    | first_argument argument_tail                                             /* 392 */
    ;

argument_tail
    : empty                                                                    /* 393 */
    | argument_tail argument_tail_item                                         /* 394 */
    ;

first_argument
    : argument_placeholder                                                     /* 395 */
    | argument                                                                 /* 396 */
    | optional_argument                                                        /* 397 */
    ;

argument_tail_item
    : "," argument_placeholder                                                 /* 398 */
    | "," argument                                                             /* 399 */
    | optional_argument                                                        /* 400 */
    | "," optional_argument                                                    /* 401 */
    ;

argument_placeholder
    : "<arg>"                                                                  /* 402 */
    ;

argument
    : general_expression                                                       /* 403 */
    | argument_name ":=" general_expression                                    /* 404 */
    ;

optional_argument
    : "\\" argument_name                                                       /* 405 */
    | "\\" argument_name ":=" general_expression                               /* 406 */
    | "\\" argument_name "?" argument_presence_reference                       /* 407 */
    ;

argument_name
    : id_placeholder                                                           /* 408 */
    | parameter_reference_name                                                 /* 409 */
    ;

argument_presence_reference
    : assignable_reference                                                     /* 410 */
    ;

parameter_reference_name
    : name                                                                     /* 411 */
    ;

aggregate_section
    : empty                                                                    /* 412 */
    | "aggdef" aggregate_definitions "endaggdef"                               /* 413 */
    ;

aggregate_definitions
    : empty                                                                    /* 414 */
    | aggregate_definitions aggregate_definition                               /* 415 */
    ;

aggregate_definition
    : aggregate_reference ":=" array_value ";"                                 /* 416 */
    ;

aggregate_reference
    : aggregate                                                                /* 417 */
    ;

empty
    : %empty                                                                   /* 418 */
    ;

name
    : identifier                                                               /* 419 */
    ;

id_placeholder
    : "<id>"                                                                   /* 420 */
    ;

comment_item
    : comment                                                                  /* 421 */
    ;
