MODULE m
PROC r()
    ConfJ \Off\F[oo;!keep
ENDPROC
ENDMODULE
